// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/ui/qt/dialog_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/qt/file_dialog.h"

namespace eleves {

bool typeAndConfirm(QFileDialog* dialog, const QString& name, const std::function<void()>& beforeEnter)
{
    dialog->activateWindow();
    QApplication::processEvents();
    QLineEdit* field = fileNameField(dialog);
    const bool focused = field->hasFocus();
    field->setText(name);
    if (beforeEnter)
        beforeEnter();
    QTest::keyClick(field, Qt::Key_Return);
    // On a busy machine the dialog, still taking in its folder, may let the
    // first Enter go without closing: while it is the modal window still
    // open, with no box of its own over it, the name is confirmed again.
    for (int again = 0; again < 10; ++again) {
        QApplication::processEvents();
        if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog)
            break;
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    }
    return focused;
}

void confirmNextFileDialog(const QString& name, std::chrono::steady_clock::time_point* confirmed)
{
    confirmNextFileDialog(name, [confirmed](QFileDialog*) {
        if (confirmed)
            *confirmed = std::chrono::steady_clock::now();
    });
}

void confirmNextFileDialog(const QString& name, const std::function<void(QFileDialog*)>& beforeEnter)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, name, beforeEnter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        typeAndConfirm(dialog, name, [dialog, beforeEnter] { beforeEnter(dialog); });
    });
    poll->start(0);
}

FailureBoxCloser::FailureBoxCloser() : poll_(new QTimer)
{
    QObject::connect(poll_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        lastText_ = box->text();
        box->accept();
    });
    poll_->start(0);
}

FailureBoxCloser::~FailureBoxCloser()
{
    delete poll_;
}

}  // namespace eleves
