// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/win32/wide_text.h"

namespace eleves {

// Drives the window as a user would, for the programs that run it without a
// person (the tests, the benchmark): they send the messages that the mouse and
// the keyboard would bring, and answer the dialogs that the commands open from
// within the dialogs' own modal loops.

// Handles every message waiting in this thread's queue.
void handleWaitingMessages();
// Handles this thread's messages as they come until `done` holds: what the
// display server or another program sends comes at its own pace. Throws
// std::runtime_error naming `what` after a minute.
void waitUntil(const char* what, const std::function<bool()>& done);

// The left mouse button pressed at the centre of `button`, then released at
// `releaseAt` (client coordinates), or at the centre when none is given.
void clickButton(HWND button);
void pressAndReleaseAt(HWND button, POINT releaseAt);

// A key pressed and released in `window`, with the character it types, if any.
void typeKey(HWND window, WORD key, wchar_t character = 0);

// The dialog shown over `owner`, in this process or another; none when none is.
HWND shownDialogOf(HWND owner);
// The field of a file dialog where the name is typed.
HWND fileNameField(HWND dialog);

// What a modal dialog of the window looked like when it was answered.
struct SeenDialog {
    std::wstring title;
    // A file dialog's proposed name, or a message box's text.
    std::wstring text;
    // The folder that a file dialog opened in.
    std::wstring folder;
    RECT bounds{};
};

// Answers the next dialogs that `owner` opens, in turn, once each is shown:
// each answer runs with its dialog. Ends when destroyed, answered or not.
class DialogAnswers {
public:
    DialogAnswers(HWND owner, std::vector<std::function<void(HWND dialog)>> answers);
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;
    ~DialogAnswers();

    // What the dialogs looked like, in the order they came; as many as were seen.
    const std::vector<SeenDialog>& seen() const { return seen_; }

private:
    static void CALLBACK lookForDialog(HWND, UINT, UINT_PTR timer, DWORD);
    void answerShownDialog();

    HWND owner_;
    std::vector<std::function<void(HWND dialog)>> answers_;
    UINT_PTR timer_;
    std::vector<SeenDialog> seen_;
    // The dialog answered last, until it is gone.
    HWND answered_ = nullptr;
};

// The answer for a file dialog: type `name` and press the confirming button.
std::function<void(HWND)> confirmWith(std::wstring name);
// The answer that presses a dialog's button: IDOK, IDCANCEL.
std::function<void(HWND)> pressDialogButton(int button);

}  // namespace eleves
