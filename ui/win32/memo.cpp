#include "ui/win32/memo.h"

#include <commctrl.h>

namespace eleves {

Memo::Memo(HWND parent, ScreenRect place, HFONT font)
{
    handle_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL |
                                  ES_AUTOVSCROLL,
                              place.left, place.top, place.width, place.height, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // No limit of our own: the control's largest.
    SendMessageW(handle_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(handle_, keys, 0, 0);
}

void Memo::setBytes(std::string_view bytes)
{
    encoding_ = displayEncoding(bytes);
    std::u16string text(displayLength(bytes, encoding_), u'\0');
    decodeInto(bytes, encoding_, text);
    SetWindowTextW(handle_, reinterpret_cast<const wchar_t*>(text.c_str()));
}

std::string Memo::bytes() const
{
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle_, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    return encodeText(text, encoding_);
}

LRESULT CALLBACK Memo::keys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            return 0;
        if (wParam == VK_TAB) {
            const bool backwards = GetKeyState(VK_SHIFT) < 0;
            if (const HWND next = GetNextDlgTabItem(GetParent(window), window, backwards))
                SetFocus(next);
            return 0;
        }
        break;
    case WM_CHAR:
        // Enter gives CR, Ctrl+Enter LF; Tab and Ctrl+I give a tab.
        if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, keys, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace eleves
