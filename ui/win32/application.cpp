// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/application.h"

#include <ole2.h>

#include "ui/win32/program_title.h"
#include "ui/win32/window_class.h"

namespace eleves {

namespace {

constexpr const wchar_t* kClassName = L"ElevesApplication";

}  // namespace

int startupShowRequest()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

Application::Application() : ole_(SUCCEEDED(OleInitialize(nullptr)))
{
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    registerWindowClass(kClassName, windowProcedure<Application>, icon);
    // Of no size: only its taskbar entry shows.
    CreateWindowExW(0, kClassName, programTitle().c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                    GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

Application::~Application()
{
    if (handle_)
        DestroyWindow(handle_);
    if (ole_)
        OleUninitialize();
}

int Application::run(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    const int request = startupShowRequest();
    // Shown without ShowWindow, which would apply the start-up request to it.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (request == SW_SHOWMAXIMIZED) {
        ShowWindow(mainWindow, SW_SHOWMAXIMIZED);
    } else if (request == SW_SHOWMINNOACTIVE) {
        ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(mainWindow, SW_SHOWNORMAL);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

LRESULT Application::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        // Restored or picked on the taskbar: the main window takes the input.
        if (mainWindow_ && IsWindowEnabled(mainWindow_) && IsWindowVisible(mainWindow_))
            SetFocus(mainWindow_);
        return 0;
    case WM_SIZE:
        // Minimised, the program shows only its taskbar entry: the system hides
        // the windows that it owns, and shows them again on restoring (Wine
        // does neither, so it is done here too).
        if (mainWindow_ && wParam == SIZE_MINIMIZED)
            ShowWindow(mainWindow_, SW_HIDE);
        else if (mainWindow_ && wParam == SIZE_RESTORED && !IsWindowVisible(mainWindow_))
            ShowWindow(mainWindow_, SW_SHOW);
        return DefWindowProcW(handle_, message, wParam, lParam);
    case WM_CLOSE:
        // Closing the taskbar entry closes the main window, and so the program.
        if (mainWindow_)
            PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

}  // namespace eleves
