// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

namespace eleves {

// Watches the application's start-up while it lives. Without a display to show
// the window on, Qt says so in several lines, then aborts; instead the program
// says it in one line of French, with what to do, and ends with exit code 1.
// Qt's other messages pass as usual.
class DisplayConnection {
public:
    DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;
    ~DisplayConnection();
};

}  // namespace eleves
