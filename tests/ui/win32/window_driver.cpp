// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/ui/win32/window_driver.h"

#include <commdlg.h>
#include <dlgs.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace eleves {

namespace {

// The timers' owners: a thread timer's procedure is told only its number.
std::map<UINT_PTR, DialogAnswers*>& waitingAnswers()
{
    // Made at the first use and shared by all DialogAnswers. The pointers own nothing: each object
    // enters itself when constructed and leaves when destroyed.
    static std::map<UINT_PTR, DialogAnswers*> waiting;
    return waiting;
}

// A client rectangle starts at 0, 0, so half its right and bottom is the centre: 75 x 25 gives 37,
// 12.
POINT centreOf(HWND window)
{
    RECT bounds;
    GetClientRect(window, &bounds);
    return {bounds.right / 2, bounds.bottom / 2};
}

// Mouse messages carry x in the low word and y in the high one. Going through short keeps the sign
// of a point left of or above the window: -5 becomes 0xFFFB.
LPARAM pointer(POINT at)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(at.x)), static_cast<WORD>(static_cast<short>(at.y)));
}

struct Search {
    HWND owner;
    HWND found;
};

BOOL CALLBACK ownedDialog(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    // #32770 is the system's class for dialogs, message boxes included. One that is not visible
    // yet is passed over until a later look.
    if (std::wstring(className) == L"#32770" && GetWindow(window, GW_OWNER) == search->owner &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK firstEdit(HWND window, LPARAM lParam)
{
    wchar_t className[8] = {};
    GetClassNameW(window, className, 8);
    if (std::wstring(className) != L"Edit")
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = window;
    return FALSE;
}

}  // namespace

// An edit box of its own, or the one inside the dialog's name combo box,
// however deep.
HWND fileNameField(HWND dialog)
{
    // A dialog with neither control, such as a message box, gives null, and dialogText relies on
    // that to tell the two kinds apart.
    const HWND combo = GetDlgItem(dialog, cmb13);
    if (!combo)
        return GetDlgItem(dialog, edt1);
    HWND edit = nullptr;
    EnumChildWindows(combo, firstEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

HWND shownDialogOf(HWND owner)
{
    Search search{owner, nullptr};
    EnumWindows(ownedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

std::wstring dialogText(HWND dialog)
{
    if (const HWND name = fileNameField(dialog))
        return windowText(name);
    // A message box's text is its static control of id 0xFFFF.
    return windowText(GetDlgItem(dialog, 0xFFFF));
}

}  // namespace

void handleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Taken from the queue and dropped, so that a window that ends its program does not stop
        // the caller's loop.
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void waitUntil(const char* what, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        // Wakes at the first message, or after 20 ms without one: `done` may depend on another
        // process that sends nothing here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        handleWaitingMessages();
    }
}

void clickButton(HWND button)
{
    pressAndReleaseAt(button, centreOf(button));
}

void pressAndReleaseAt(HWND button, POINT releaseAt)
{
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, pointer(centreOf(button)));
    // The button sees the pointer arrive before the release, so it can tell whether that falls
    // inside it.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, pointer(releaseAt));
    SendMessageW(button, WM_LBUTTONUP, 0, pointer(releaseAt));
}

void typeKey(HWND window, WORD key, wchar_t character)
{
    SendMessageW(window, WM_KEYDOWN, key, 1);
    // Sent by hand, because a key message that is sent does not pass through TranslateMessage,
    // which would make the character.
    if (character)
        SendMessageW(window, WM_CHAR, character, 1);
    // Bits 30 and 31 say that the key was down and is being released; the low word is a repeat
    // count of 1.
    SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// A timer without a window fires from whichever loop dispatches this thread's messages, a dialog's
// modal loop included. It cannot fire before the object is entered in the map, since nothing is
// dispatched in between.
DialogAnswers::DialogAnswers(HWND owner, std::vector<std::function<void(HWND dialog)>> answers)
    : owner_(owner), answers_(std::move(answers)), timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, lookForDialog))
{
    waitingAnswers()[timer_] = this;
}

DialogAnswers::~DialogAnswers()
{
    KillTimer(nullptr, timer_);
    waitingAnswers().erase(timer_);
}

void CALLBACK DialogAnswers::lookForDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    // KillTimer leaves a WM_TIMER already in the queue, so a number may come whose owner is gone;
    // it is ignored.
    const auto waiting = waitingAnswers().find(timer);
    if (waiting != waitingAnswers().end())
        waiting->second->answerShownDialog();
}

void DialogAnswers::answerShownDialog()
{
    // The timer goes on ticking while the answered dialog closes; without this check the same
    // dialog would use up the next answer too.
    if (answered_ && IsWindow(answered_) && IsWindowVisible(answered_))
        return;
    answered_ = nullptr;
    if (seen_.size() == answers_.size())
        return;
    const HWND dialog = shownDialogOf(owner_);
    if (!dialog)
        return;
    SeenDialog& seen = seen_.emplace_back();
    seen.title = windowText(dialog);
    seen.text = dialogText(dialog);
    wchar_t folder[MAX_PATH] = {};
    // Only a file dialog gives a folder; for others `folder` stays empty.
    if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) > 0)
        seen.folder = folder;
    GetWindowRect(dialog, &seen.bounds);
    // Set before the answer runs: if the answer handles messages, a tick inside it must find this
    // dialog already taken.
    answered_ = dialog;
    answers_[seen_.size() - 1](dialog);
}

std::function<void(HWND)> pressDialogButton(int button)
{
    return [button](HWND dialog) {
        // Posted, so the answer returns to the timer before the dialog acts on the button.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    };
}

std::function<void(HWND)> confirmWith(std::wstring name)
{
    return [name](HWND dialog) {
        SetWindowTextW(fileNameField(dialog), name.c_str());
        pressDialogButton(IDOK)(dialog);
    };
}

}  // namespace eleves
