// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/ui/qt/modal.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <chrono>

namespace eleves::test {

namespace {

// As soon as the event loop is idle: dialogs open and close by the thousand.
constexpr int kPollMilliseconds = 0;
// Deadlines, not delays: generous, so that a busy machine (tests under the
// sanitizers side by side) does not pass for a dialog that never opened or
// never closed.
constexpr int kPatienceMilliseconds = 30000;
constexpr int kWatchdogTicks = 100;

}  // namespace

void onModalWidget(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMilliseconds);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, matches, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && matches(modal) && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the expected modal window never opened";
        }
    });
    poll->start(kPollMilliseconds);
}

ModalWatchdog::ModalWatchdog()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        ticks_ = modal && modal == seen_ ? ticks_ + 1 : 0;
        seen_ = modal;
        if (ticks_ < kWatchdogTicks)
            return;
        QString text = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text += QStringLiteral(": ") + box->text();
        ADD_FAILURE() << "unexpected modal window left open: " << text.toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        ticks_ = 0;
    });
    timer_.start(100);
}

ModalWatchdog::~ModalWatchdog() = default;

}  // namespace eleves::test
