// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QWidget>

#include <functional>

namespace eleves {

// Whether the window manager has put its frame around `window`, so that the
// frame's size is known. Always so where the platform knows it at once.
bool isFramed(const QWidget& window);

// Runs `apply` now, and once more when the window manager frames `window` later,
// on the first event that the framing brings: for what depends on the size of
// the frame (a size or a place that includes it). A later call replaces a wait
// that has not ended yet.
void applyNowAndOnceFramed(QWidget& window, std::function<void()> apply);

}  // namespace eleves
