#include "ui/win32/Unit1.h"

#include "conversion/export_conversion.h"
#include "conversion/student_file.h"
#include "ui/memo_capacity.h"
#include "ui/win32/form_layout.h"

TForm1::TForm1(HWND owner)
    : Form(owner),
      SpeedButton1(handle(), scaled(eleves::kSpeedButton1Place), eleves::kSpeedButton1Caption, font()),
      OpenDialog1(eleves::FileDialog::Purpose::Open, eleves::kOpenDialog),
      Memo1(eleves::kMemoCapacity),
      Memo2(handle(), scaled(eleves::kMemo2Place), font()),
      SpeedButton2(handle(), scaled(eleves::kSpeedButton2Place), eleves::kSpeedButton2Caption, font()),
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
    Memo1.clear();
    Memo2.setBytes({});
    Memo1.loadFromFile(OpenDialog1.fileName());
    eleves::OutputLines rows;
    try {
        eleves::convertExport(Memo1, rows);
    } catch (...) {
        // The rows made before the failure stay in view.
        Memo2.setBytes(rows.wholeText());
        throw;
    }
    Memo2.setBytes(rows.wholeText());
    EnableWindow(SpeedButton2.handle(), TRUE);
}

void TForm1::SpeedButton2Click(HWND)
{
    if (!SaveDialog1.execute(handle()))
        return;
    eleves::saveStudentFile(SaveDialog1.fileName(), Memo2.bytes());
}
