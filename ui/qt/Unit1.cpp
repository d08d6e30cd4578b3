// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/Unit1.h"

#include "conversion/student_file.h"
#include "ui/form_design.h"
#include "ui/load_and_convert.h"
#include "ui/memo_capacity.h"
#include "ui/qt/run_command.h"
#include "ui_Unit1.h"

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      OpenDialog1(QFileDialog::AcceptOpen, eleves::kOpenDialog),
      Memo1(eleves::kMemoCapacity),
      SaveDialog1(QFileDialog::AcceptSave, eleves::kSaveDialog)
{
    Ui::TForm1 form;
    form.setupUi(this);
    // The form's designed place: uic applies only its size to a window.
    move(eleves::kFormBounds.left, eleves::kFormBounds.top);
    SpeedButton1 = form.SpeedButton1;
    Memo2 = form.Memo2;
    SpeedButton2 = form.SpeedButton2;
    // A new memo holds its own name until something replaces it; no one reads it.
    Memo1.loadFromText("Memo1");
    Memo2->setFocus();
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { eleves::runCommand(this, [this] { SpeedButton1Click(SpeedButton1); }); });
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { eleves::runCommand(this, [this] { SpeedButton2Click(SpeedButton2); }); });
}

void TForm1::SpeedButton1Click(QObject*)
{
    if (!OpenDialog1.execute(this))
        return;
    eleves::loadAndConvert(Memo1, OpenDialog1.fileNameBytes(), [this](std::string_view rows) { Memo2->setBytes(rows); });
    SpeedButton2->setEnabled(true);
}

void TForm1::SpeedButton2Click(QObject*)
{
    if (!SaveDialog1.execute(this))
        return;
    eleves::saveStudentFile(SaveDialog1.fileNameBytes(), Memo2->bytes());
}
