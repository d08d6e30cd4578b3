// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QWidget>

namespace eleves {

// How the program was asked to show its main window when started: the values
// that desktop launchers elsewhere pass to a starting program.
enum class ShowRequest { Normal = 1, Maximized = 3, MinimizedNotActive = 7 };

// The request this process was started with. Linux launchers pass none, so it
// is always Normal here; the window is shown through showMainWindow either way.
ShowRequest startupShowRequest();

// Shows `window` as `request` asks: maximised, minimised (only its taskbar entry
// showing), or at its designed place and size (frame included: the widget's
// place and size when this is called), moved or cut to fit the work area.
void showMainWindow(QWidget& window, ShowRequest request);

}  // namespace eleves
