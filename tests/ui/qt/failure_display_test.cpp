// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/failure_display.h"
#include "ui/qt/run_command.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "tests/ui/qt/qt_printing.h"

#include <stdexcept>

#include "conversion/failure.h"
#include "tests/ui/qt/modal.h"

namespace eleves {
namespace {

TEST(FailureDisplay, showsAStopBoxCaptionedWithTheTitle)
{
    const test::ModalWatchdog watchdog;
    QWidget window;
    window.show();
    // These start with values that differ from the expected ones, so a callback that never ran
    // fails the checks.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    // Set up before runCommand(), which opens the box. The values are copied out because the box
    // is closed by the time they are checked.
    test::onModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        format = box->textFormat();
        modality = box->windowModality();
        box->button(QMessageBox::Ok)->click();
    });
    // The path holds tags on purpose: read as rich text, they would turn into bold type and the
    // user would see another file name. The text must keep them and the format must be PlainText.
    runCommand(&window, [] { throw cannotOpenFailure("/tmp/<b>x</b>"); });
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_EQ(text, QStringLiteral("Impossible d'ouvrir le fichier /tmp/<b>x</b>."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST(FailureDisplay, letsACommandThatSucceedsRunWithoutABox)
{
    const test::ModalWatchdog watchdog;
    bool ran = false;
    // A null parent will do here, as no box is to open.
    runCommand(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace eleves
