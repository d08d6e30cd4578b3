// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/file_descriptor.h"

#include "conversion/system_files.h"

namespace eleves {

FileDescriptor::~FileDescriptor()
{
    close();
}

bool FileDescriptor::close()
{
    const NativeHandle descriptor = std::exchange(descriptor_, -1);
    return descriptor < 0 || !owned_ || closeDescriptor(descriptor);
}

}  // namespace eleves
