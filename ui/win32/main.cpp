// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves: the window that turns an ENT export into the student file.

#include <windows.h>

#include "ui/win32/Unit1.h"
#include "ui/win32/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The program takes no arguments; the show request is read from the
    // start-up information by the application itself.
    eleves::Application application;
    TForm1 Form1(application.handle());
    return application.run(Form1.handle());
}
