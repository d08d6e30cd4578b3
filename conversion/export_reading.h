// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <new>

#include "conversion/failure.h"
#include "conversion/file_path.h"
#include "conversion/system_files.h"

namespace eleves {

// Runs `read`, which reads the export named `name`, and gives what it gives:
// a read that fails there (an export that cannot be read whole, or that
// another program wrote to meanwhile) is the export that cannot be opened;
// memory running out is said as such.
template <typename Read>
decltype(auto) readingExport(const FilePath& name, Read&& read)
{
    try {
        return read();
    } catch (const ReadError&) {
        throw cannotOpenFailure(name);
    } catch (const std::bad_alloc&) {
        throw outOfMemoryFailure();
    }
}

}  // namespace eleves
