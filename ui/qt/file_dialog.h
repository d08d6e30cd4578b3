// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

#include <memory>
#include <string>

#include "ui/dialog_settings.h"

namespace eleves {

// A file dialog for one purpose: Qt's own widget dialog, which proposes the file
// chosen in it last, takes a typed name of a file that does not exist, replaces
// without asking, and opens centred across the owner's screen, a third down.
class FileDialog {
public:
    FileDialog(QFileDialog::AcceptMode acceptMode, const DialogSettings& settings);
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    ~FileDialog();

    // Shows the dialog over `owner` until the user confirms or cancels. True when
    // a file was confirmed: FileName is then its full path. A cancel leaves
    // FileName as it was.
    bool execute(QWidget* owner);
    // FileName as the bytes that the file system knows it by.
    std::string fileNameBytes() const;

    // The name proposed at the next show.
    QString FileName;

private:
    QFileDialog& dialogFor(QWidget* owner);

    QFileDialog::AcceptMode acceptMode_;
    const DialogSettings& settings_;
    // Made at the first show and kept: making one loads its icons and its model
    // of the file system anew.
    std::unique_ptr<QFileDialog> dialog_;
    std::unique_ptr<QObject> placement_;
};

// The field of Qt's widget file dialog where the user types a name.
QLineEdit* fileNameField(QWidget* dialog);

}  // namespace eleves
