#pragma once

#include "cli/command_line.h"

namespace eleves {

// Does what the command line asks, as eleves-convert; gives the exit code.
int runTool(int argc, char* argv[], const ArgumentName& nameOf);

}  // namespace eleves
