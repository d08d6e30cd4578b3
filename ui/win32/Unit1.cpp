// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/Unit1.h"

#include "conversion/student_file.h"
#include "ui/form_design.h"
#include "ui/load_and_convert.h"
#include "ui/memo_capacity.h"
#include "ui/win32/wide_text.h"

// Ties the two buttons to one path of data: a confirmed file is loaded through Memo1, its rows are
// put in Memo2, and Memo2's bytes are later written to a chosen file. The save button stays
// disabled until a first load returns. Either command ends without change when its dialog gives no
// file.
TForm1::TForm1(HWND owner)
    : Form(owner),
      SpeedButton1(handle(), scaled(eleves::kSpeedButton1Place), eleves::wideText(eleves::kSpeedButton1Caption).c_str(),
                   font()),
      OpenDialog1(eleves::FileDialog::Purpose::Open, eleves::kOpenDialog),
      Memo1(eleves::kMemoCapacity),
      Memo2(handle(), scaled(eleves::kMemo2Place), font()),
      SpeedButton2(handle(), scaled(eleves::kSpeedButton2Place), eleves::wideText(eleves::kSpeedButton2Caption).c_str(),
                   font()),
      SaveDialog1(eleves::FileDialog::Purpose::Save, eleves::kSaveDialog)
{
    EnableWindow(SpeedButton2.handle(), FALSE);
    // A new memo holds its own name until something replaces it; no one reads it.
    Memo1.loadFromText("Memo1");
    SpeedButton1.OnClick = [this] { SpeedButton1Click(SpeedButton1.handle()); };
    SpeedButton2.OnClick = [this] { SpeedButton2Click(SpeedButton2.handle()); };
}

void TForm1::SpeedButton1Click(HWND)
{
    if (!OpenDialog1.execute(handle()))
        return;
    eleves::loadAndConvert(Memo1, OpenDialog1.fileName(), [this](std::string_view rows) { Memo2.setBytes(rows); });
    // Reached only when loadAndConvert returns: an exception from it leaves the button as it was,
    // disabled before a first load, enabled after one.
    EnableWindow(SpeedButton2.handle(), TRUE);
}

void TForm1::SpeedButton2Click(HWND)
{
    if (!SaveDialog1.execute(handle()))
        return;
    eleves::saveStudentFile(SaveDialog1.fileName(), Memo2.bytes());
}
