// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include "conversion/input_lines.h"
#include "ui/win32/file_dialog.h"
#include "ui/win32/form.h"
#include "ui/win32/memo.h"
#include "ui/win32/speed_button.h"

// The program's one window. The load button asks for an ENT export and shows
// the rows of its pupils, with the two test pupils, for touching up; the save
// button, enabled from the first conversion on, writes them as the student file.
class TForm1 : public eleves::Form {
public:
    // Made hidden, owned by the application's window.
    explicit TForm1(HWND owner);

    eleves::SpeedButton SpeedButton1;
    eleves::FileDialog OpenDialog1;
    // The export's lines: never shown, so no control.
    eleves::InputLines Memo1;
    eleves::Memo Memo2;
    eleves::SpeedButton SpeedButton2;
    eleves::FileDialog SaveDialog1;

    // The load command.
    void SpeedButton1Click(HWND Sender);
    // The save command.
    void SpeedButton2Click(HWND Sender);
};
