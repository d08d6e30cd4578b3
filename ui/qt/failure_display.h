// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QWidget>

#include <string_view>

namespace eleves {

// Shows `message` in a modal stop box captioned with the application's title,
// and returns once the user has closed it. The window of `sender`, where the
// failure arose, owns the box, so that the box gets no taskbar entry of its own.
void showFailure(QWidget* sender, std::string_view message);

}  // namespace eleves
