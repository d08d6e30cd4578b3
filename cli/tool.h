// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "cli/command_line.h"

namespace eleves {

// Does what the command line asks, as eleves-convert; gives the exit code.
int runTool(int argc, char* argv[], const ArgumentName& nameOf);

}  // namespace eleves
