#pragma once

#include <windows.h>

namespace eleves {

// Registers a window class of this program, once whatever the number of calls.
void registerWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr, HBRUSH background = nullptr);

// The object of type T behind `window`: the one passed to CreateWindowExW, kept
// from WM_NCCREATE on, and none once the window is gone (WM_NCDESTROY).
template <typename T>
T* windowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        return created;
    }
    auto* object = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}

}  // namespace eleves
