// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace eleves::test {

// Runs `action` on the next modal window of type `Modal` to open, from inside
// its own event loop, so that a test can answer a dialog that a command opens.
void onModalWidget(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action);

template <typename Modal>
void onModal(std::function<void(Modal*)> action)
{
    onModalWidget([](QWidget* widget) { return qobject_cast<Modal*>(widget) != nullptr; },
                  [action](QWidget* widget) { action(qobject_cast<Modal*>(widget)); });
}

// Closes every modal window that no test answers within a few seconds, and
// fails the test: a command that opens a window nobody expects must not hang.
class ModalWatchdog {
public:
    ModalWatchdog();
    ~ModalWatchdog();

private:
    QTimer timer_;
    QWidget* seen_ = nullptr;
    int ticks_ = 0;
};

}  // namespace eleves::test
