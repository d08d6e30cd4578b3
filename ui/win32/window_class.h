// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include "ui/win32/run_command.h"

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

// The window procedure of a class of ours: finds the object T of the window,
// which keeps its window in `handle_` until the window is gone, and has it
// handle the message with `handleMessage`, behind the barrier that shows a failure
// over the top-level window where it arose.
template <typename T>
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    T* object = windowObject<T>(window, message, lParam);
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        object->handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    object->handle_ = window;
    return runCommand(GetAncestor(window, GA_ROOT), [&] { return object->handleMessage(message, wParam, lParam); });
}

}  // namespace eleves
