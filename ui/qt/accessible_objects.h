// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

namespace eleves {

// Lets Qt give assistive technology our own objects: the window as a frame
// (a top-level widget is otherwise a filler) and the rows area as a
// MemoAccessible (the text component would otherwise give its own). Qt keeps
// the first object it makes for a widget, so this comes before any widget is
// made; once is enough.
void installAccessibility();

// Leaves the program's accessibility to Qt alone. The desktop's platform theme
// may load GTK, whose own bridge would list a second, empty application of
// this name for a screen reader; the window and its dialogs are Qt's. Before
// the application object is made.
void leaveAccessibilityToQt();

}  // namespace eleves
