// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QWindow>
#include <QWidget>

#include <string_view>

#include "ui/failure_barrier.h"
#include "ui/qt/failure_display.h"

namespace eleves {

// Runs a command of `window`; a failure in it ends the command and is shown.
// Nothing is thrown past here: Qt's event handling does not survive exceptions.
// Once its dialogs and boxes have closed, the window is active again and the
// control that had the focus has it again, with the events that assistive
// technology follows (Qt does not always give them back itself).
template <typename Command>
void runCommand(QWidget* window, Command&& command) noexcept
{
    QWidget* const focused = window ? window->focusWidget() : nullptr;
    runBehindFailureBarrier(command, [window](std::string_view message) { showFailure(window, message); });
    if (!window)
        return;
    window->activateWindow();
    // The system may give the window its focus back while the dialog is still
    // closing, and Qt then leaves the widgets inactive, with no focus and no
    // caret, though the window has the keyboard.
    if (QGuiApplication::focusWindow() == window->windowHandle() && !window->isActiveWindow())
        QApplication::setActiveWindow(window);
    if (!focused)
        return;
    focused->setFocus(Qt::ActiveWindowFocusReason);
    if (QAccessible::isActive()) {
        QAccessibleEvent focusBack(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focusBack);
    }
}

}  // namespace eleves
