// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QObject>
#include <QPushButton>
#include <QWidget>

#include "conversion/input_lines.h"
#include "ui/qt/file_dialog.h"
#include "ui/qt/memo.h"

// The program's one window. The load button asks for an ENT export and shows
// the rows of its pupils, with the two test pupils, for touching up; the save
// button, enabled from the first conversion on, writes them as the student file.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton1;
    eleves::FileDialog OpenDialog1;
    // The export's lines: never shown, so no widget.
    eleves::InputLines Memo1;
    eleves::Memo* Memo2;
    QPushButton* SpeedButton2;
    eleves::FileDialog SaveDialog1;

    // The load command.
    void SpeedButton1Click(QObject* Sender);
    // The save command.
    void SpeedButton2Click(QObject* Sender);
};
