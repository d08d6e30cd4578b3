// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/memo.h"

#include <commctrl.h>

#include <new>
#include <utility>

#include "ui/accessible_names.h"
#include "ui/win32/accessible_object.h"
#include "ui/win32/wide_text.h"

namespace eleves {

// The edit control as the system describes it, under the rows area's name; a
// value set through it goes in as the save will write it, as what is typed.
class Memo::Accessible : public AccessibleObject {
public:
    // The base class gets the window for its default answers; the memo is needed only to set a
    // value.
    Accessible(HWND window, Memo& memo) : AccessibleObject(window), memo_(memo) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return isSelf(child) ? give(wideText(kRowsAreaName), name) : AccessibleObject::get_accName(child, name);
    }

    // A null value is taken as empty text. The conversion allocates strings, and the caller is
    // across a COM interface, so running out of memory is returned as an HRESULT and not thrown.
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        if (!isSelf(child))
            return AccessibleObject::put_accValue(child, value);
        try {
            memo_.replaceAllAsSaved(value ? reinterpret_cast<const char16_t*>(value) : u"");
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

private:
    // Asked only while the window is there (isSelf), and so the memo too.
    Memo& memo_;
};

// The subclass is installed last, so the messages of creation and set-up go to the plain edit
// control. It holds this object's address, which must stay valid until the subclass is removed.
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
    SetWindowSubclass(handle_, subclassed, 0, reinterpret_cast<DWORD_PTR>(this));
}

// The window may already have gone with its parent, and WM_NCDESTROY has then taken the subclass
// off. A window still there must not go on calling into a destroyed Memo.
Memo::~Memo()
{
    if (IsWindow(handle_))
        RemoveWindowSubclass(handle_, subclassed, 0);
}

void Memo::setBytes(std::string_view bytes)
{
    // Kept because bytes() must encode with the encoding used here to decode; typed and pasted
    // text is converted for it too.
    encoding_ = displayEncoding(bytes);
    std::u16string text(displayLength(bytes, encoding_), u'\0');
    decodeInto(bytes, encoding_, text);
    SetWindowTextW(handle_, reinterpret_cast<const wchar_t*>(text.c_str()));
}

std::string Memo::bytes() const
{
    return encodeText(utf16Text(windowText(handle_)), encoding_);
}

LRESULT CALLBACK Memo::subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR memo)
{
    // The last message a window gets: the subclass comes off and the message goes on without
    // touching the Memo.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, subclassed, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return reinterpret_cast<Memo*>(memo)->handleMessage(message, wParam, lParam);
}

LRESULT Memo::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            return 0;
        if (wParam == VK_TAB) {
            // GetKeyState is negative while the key is down.
            const bool backwards = GetKeyState(VK_SHIFT) < 0;
            if (const HWND next = GetNextDlgTabItem(GetParent(handle_), handle_, backwards))
                SetFocus(next);
            return 0;
        }
        break;
    // TranslateMessage posts this separately from WM_KEYDOWN, so the keys stopped above must be
    // stopped here too. typedAsSaved may change wParam, and the call at the end then passes on the
    // changed unit.
    case WM_CHAR:
        // Enter gives CR, Ctrl+Enter LF; Tab and Ctrl+I give a tab.
        if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t' || !typedAsSaved(wParam))
            return 0;
        break;
    case WM_PASTE:
        pasteAsSaved();
        return 0;
    case WM_GETOBJECT:
        if (const auto answer = accessible_.answer(wParam, lParam, [this] { return new Accessible(handle_, *this); }))
            return *answer;
        break;
    case WM_DESTROY:
        accessible_.letGo();
        break;
    default:
        break;
    }
    return DefSubclassProc(handle_, message, wParam, lParam);
}

// U+1F600, for example, arrives as 0xD83D, then 0xDE00. The first call stores 0xD83D and returns
// false; the second joins the two and converts them together. If two units come back, the first
// goes straight to the edit control and the second is left in `unit` for the caller to pass on.
bool Memo::typedAsSaved(WPARAM& unit)
{
    const auto typed = static_cast<wchar_t>(unit);
    // A character beyond the first 65,536 comes in two halves.
    if (typed >= 0xD800 && typed <= 0xDBFF) {
        typedHigh_ = typed;
        return false;
    }
    std::u16string character;
    if (typed >= 0xDC00 && typed <= 0xDFFF && typedHigh_)
        character.push_back(static_cast<char16_t>(std::exchange(typedHigh_, 0)));
    character.push_back(static_cast<char16_t>(typed));
    const std::u16string shown = asSaved(character, encoding_);
    if (shown.size() == 2) {
        // Both halves, as they came.
        DefSubclassProc(handle_, WM_CHAR, shown[0], 0);
        unit = shown[1];
        return true;
    }
    unit = shown[0];
    return true;
}

void Memo::replaceAllAsSaved(std::u16string_view text)
{
    const std::u16string shown = asSaved(text, encoding_);
    SetWindowTextW(handle_, reinterpret_cast<const wchar_t*>(shown.c_str()));
}

void Memo::pasteAsSaved()
{
    if (!OpenClipboard(handle_))
        return;
    std::u16string pasted;
    // The clipboard owns this memory: the text is copied while it is locked, and the handle is not
    // freed. Converting waits until the clipboard is closed, so that other programs can open it
    // sooner.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
            pasted = text;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const std::u16string shown = asSaved(pasted, encoding_);
    // TRUE lets the user undo the paste.
    SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(shown.c_str()));
}


}  // namespace eleves
