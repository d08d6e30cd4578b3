// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/student_file.h"

#include <functional>
#include <utility>

#include "conversion/failure.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

// The most a name in a folder may take, in the system's own units.
constexpr std::size_t kLongestName = 255;

// The name the rows are written under beside `target`: hidden, named after
// it, the same for every save to it, so that a save takes over what a killed
// one left. A name too long for that keeps its start and a hash of the rest.
FilePath replacementNameFor(const FilePath& target)
{
    using Native = FilePath::string_type;
    const Native suffix = FilePath(".en-cours").native();
    Native name = target.filename().native();
    if (name.size() + suffix.size() + 1 > kLongestName) {
        const Native hash = FilePath(std::to_string(std::hash<Native>{}(name))).native();
        name.resize(kLongestName - 1 - suffix.size() - hash.size() - 1);
        name += FilePath("~").native() + hash;
    }
    return target.parent_path() / (FilePath(".").native() + name + suffix);
}

}  // namespace

StudentFileWriter::StudentFileWriter(const FilePath& fileName, Waiting waiting)
{
    const std::optional<FileFacts> facts = factsOf(fileName);
    if (facts && facts->folder)
        throw cannotCreateFailure(fileName);
    if (facts && !facts->size) {
        way_ = Way::Stream;
        file_ = openStream(fileName, waiting);
        if (!file_.isOpen())
            throw cannotCreateFailure(fileName);
        return;
    }
    const FilePath target = followLinks(fileName);
    if (target.filename().empty())
        throw cannotCreateFailure(fileName);
    if (facts && !canWrite(target))
        throw cannotCreateFailure(fileName);
    if (facts && facts->links > 1) {
        openInPlace(target, fileName);
        return;
    }
    const FilePath name = replacementNameFor(target);
    ReplacementFile replacement = makeReplacement(name, target);
    if (replacement.made == Replacement::Held)
        throw cannotCreateFailure(fileName);
    if (replacement.made == Replacement::FolderRefuses) {
        if (!facts)
            throw cannotCreateFailure(fileName);
        openInPlace(target, fileName);
        return;
    }
    way_ = Way::Replace;
    file_ = std::move(replacement.file);
    replacementName_ = name;
    target_ = target;
}

StudentFileWriter StudentFileWriter::toDescriptor(NativeHandle descriptor)
{
    return StudentFileWriter(Way::Stream, FileDescriptor::borrowed(descriptor));
}

StudentFileWriter::~StudentFileWriter()
{
    if (way_ == Way::Replace && file_.isOpen())
        discardReplacement(file_, replacementName_);
}

// Held now, emptied only at close: until then a second writer finds it taken,
// and a failure leaves it as it was.
void StudentFileWriter::openInPlace(const FilePath& target, const FilePath& fileName)
{
    way_ = Way::InPlace;
    inPlace_ = eleves::openInPlace(target);
    if (!inPlace_.isOpen())
        throw cannotCreateFailure(fileName);
    file_ = openBeside(target);
    if (!file_.isOpen())
        throw cannotCreateFailure(fileName);
}

void StudentFileWriter::write(std::string_view bytes)
{
    if (!writeAll(file_.get(), bytes))
        throw writeFailure();
}

void StudentFileWriter::close()
{
    switch (way_) {
    case Way::Replace:
        if (!putInPlace(file_, replacementName_, target_))
            throw writeFailure();
        return;
    case Way::InPlace:
        finishInPlace();
        return;
    case Way::Stream:
        if (!file_.close())
            throw writeFailure();
        return;
    }
}

void StudentFileWriter::finishInPlace()
{
    if (!emptyInPlace(inPlace_.get()))
        throw writeFailure();
    const SystemCopy inTheSystem = copyInTheSystem(file_.get(), inPlace_.get());
    if (inTheSystem == SystemCopy::Failed)
        throw writeFailure();
    if (inTheSystem == SystemCopy::NotHere) {
        // On the stack: memory may be short by now.
        char buffer[std::size_t{64} << 10];
        try {
            for (std::size_t offset = 0;;) {
                const std::size_t got = readAt(file_.get(), buffer, sizeof buffer, offset);
                if (got == 0)
                    break;
                if (!writeAll(inPlace_.get(), std::string_view(buffer, got)))
                    throw writeFailure();
                offset += got;
            }
        } catch (const ReadError&) {
            throw writeFailure();
        }
    }
    file_.close();
    if (!inPlace_.close())
        throw writeFailure();
}

void saveStudentFile(const FilePath& fileName, std::string_view text)
{
    StudentFileWriter file(fileName, Waiting::Never);
    file.write(text);
    file.close();
}

}  // namespace eleves
