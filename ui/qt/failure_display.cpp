// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/failure_display.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/failure_text.h"

namespace eleves {

void showFailure(QWidget* sender, std::string_view message)
{
    const std::string text = failureText(message);
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    sender ? sender->window() : nullptr);
    // A file name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace eleves
