// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves-convert: the roster conversion for scripts and large files. Its
// arguments are bytes here, and a file name is the bytes as given.

#include "cli/tool.h"

int main(int argc, char* argv[])
{
    return eleves::runTool(argc, argv, [](const char* text) { return eleves::FilePath(text); });
}
