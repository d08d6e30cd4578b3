// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include "ui/win32/window_class.h"

namespace eleves {

// The program as a whole: a window of its own, never seen, that holds the one
// taskbar entry with the title and the main icon and owns the main window, so
// that minimising the program leaves only that entry; and the event loop.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    HWND handle() const { return handle_; }
    // Shows `mainWindow` as the program was asked to start (maximised, minimised
    // to its taskbar entry, or as designed), then dispatches messages until the
    // main window is closed. Gives the exit code.
    int run(HWND mainWindow);

private:
    friend LRESULT CALLBACK windowProcedure<Application>(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // COM on this thread, for the objects that assistive technology is given
    // and for the shell's file dialogs.
    bool ole_;
    HWND handle_ = nullptr;
    HWND mainWindow_ = nullptr;
};

// The show request that the program was started with: wShowWindow of its
// start-up information when given, otherwise SW_SHOWNORMAL.
int startupShowRequest();

}  // namespace eleves
