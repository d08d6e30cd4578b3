// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_file.h"

#include <algorithm>

#include "conversion/failure.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

// Takes what the system tells of the export's open descriptor; a folder, or a
// descriptor the system cannot tell of, is no file to load.
void describe(ExportFile& file)
{
    const std::optional<FileFacts> facts = file.descriptor.isOpen() ? factsOf(file.descriptor.get()) : std::nullopt;
    if (!facts || facts->folder)
        throw cannotOpenFailure(file.name);
    file.opened = *facts;
    file.size = facts->size;
    // A file given as standard input may have been read in part already.
    if (file.size) {
        file.offset = std::min(*file.size, facts->offset);
        *file.size -= file.offset;
    }
    // A file that says it is empty may still hold lines (in /proc or /sys, or
    // on a mount that tells no size): it is read to its end, as a pipe is.
    if (file.size == 0)
        file.size.reset();
}

bool isSameFile(const ExportFile& file, const std::optional<FileFacts>& facts)
{
    return file.size && facts && facts->size && facts->device == file.opened.device &&
           facts->inode == file.opened.inode;
}

}  // namespace

ExportFile openExportFile(const FilePath& fileName, Waiting waiting)
{
    ExportFile file;
    file.name = fileName;
    file.descriptor = openForReading(fileName, waiting);
    describe(file);
    return file;
}

ExportFile standardInputExport()
{
    ExportFile file;
    file.name = FilePath(std::string(1, '-'));
    file.descriptor = standardInput();
    describe(file);
    return file;
}

void confirmUnchanged(const ExportFile& file)
{
    if (!file.size)
        return;
    const std::optional<FileFacts> now = factsOf(file.descriptor.get());
    if (!now || now->size != file.opened.size || now->modified != file.opened.modified ||
        now->changed != file.opened.changed)
        throw ReadError();
}

bool isSameFile(const ExportFile& file, const FilePath& fileName)
{
    return isSameFile(file, factsOf(fileName));
}

bool isSameFile(const ExportFile& file, NativeHandle descriptor)
{
    return isSameFile(file, factsOf(descriptor));
}

}  // namespace eleves
