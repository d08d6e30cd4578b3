#pragma once

#include <QWidget>

#include <exception>

#include "ui/qt/failure_display.h"

namespace eleves {

// Runs a command of `window`; a failure in it ends the command and is shown.
// Nothing is thrown past here: Qt's event handling does not survive exceptions.
template <typename Command>
void runCommand(QWidget* window, Command&& command) noexcept
{
    try {
        command();
    } catch (const std::exception& failure) {
        showFailure(window, failure.what());
    }
}

}  // namespace eleves
