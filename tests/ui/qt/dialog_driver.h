// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QFileDialog>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace eleves {

// Drives the file dialogs as a user would, for programs that run the window
// without a person: the tests, the benchmarks and the screenshot.

// Types `name` into the active dialog's name field and presses Enter; runs
// `beforeEnter`, when given, just before the key. Tells whether the name field
// had the focus, as a user expects it to.
bool typeAndConfirm(QFileDialog* dialog, const QString& name, const std::function<void()>& beforeEnter = {});

// Answers the next file dialog that opens with typeAndConfirm(name), noting in
// `confirmed` when it was confirmed.
void confirmNextFileDialog(const QString& name, std::chrono::steady_clock::time_point* confirmed = nullptr);
// The same, running `beforeEnter` on the dialog, its name typed, just before the key.
void confirmNextFileDialog(const QString& name, const std::function<void(QFileDialog*)>& beforeEnter);

// Closes every failure box that opens while it lives, keeping the text of the
// last one: a program without a person must not wait for ever on a box.
class FailureBoxCloser {
public:
    FailureBoxCloser();
    FailureBoxCloser(const FailureBoxCloser&) = delete;
    FailureBoxCloser& operator=(const FailureBoxCloser&) = delete;
    ~FailureBoxCloser();

    // Empty when no box opened.
    const QString& lastText() const { return lastText_; }

private:
    QTimer* poll_;
    QString lastText_;
};

}  // namespace eleves
