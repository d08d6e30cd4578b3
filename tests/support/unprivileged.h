// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eleves::test {

// Drops this process's rights to those of the unprivileged user "nobody", when
// it is root: so that the rights on files hold for it as for any user. False
// when that cannot be done; true when there was nothing to drop.
bool dropToUnprivilegedUser();

// The message of the Failure that `action` raises (or "(no failure)"), as an
// unprivileged user would meet it: run in a child process that drops its rights
// first when this one is root. None when no unprivileged user could be had.
std::optional<std::string> failureMessageAsUnprivilegedUser(const std::function<void()>& action);

}  // namespace eleves::test
