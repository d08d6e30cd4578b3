// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "conversion/file_descriptor.h"
#include "conversion/file_path.h"

namespace eleves {

// The calls that the conversion makes to the operating system, all of them: one
// file implements them for each system, and everything above is the same code.

// A read that failed: the data cannot be had whole. It keeps the system's own
// error where the system refused the read (errno, GetLastError), and none
// where the file changed or came short while it was read. Whoever knows the
// file's name turns it into the failure that the user sees, which tells only
// the fixed text; the code is for whoever looks into it.
class ReadError : public std::system_error {
public:
    ReadError() : std::system_error(std::error_code(), "the file changed while it was read") {}
    explicit ReadError(std::error_code cause) : std::system_error(cause, "read") {}
};

// What the system tells of an open file.
struct FileFacts {
    bool folder = false;
    // A regular file's size; a pipe or a device has none.
    std::optional<std::size_t> size;
    // Where reading starts: not 0 for a file that was read in part already.
    std::size_t offset = 0;
    // Tells two names of one regular file apart from two files.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // How many names (hard links) the file has.
    std::uint64_t links = 1;
    // When its bytes, and when its bytes or its description, last changed, in
    // the system's own units: a writer that changes the file changes them.
    std::int64_t modified = 0;
    std::int64_t changed = 0;
};

// Opens the existing file `fileName` for reading; with Waiting::Never a FIFO is
// opened without waiting for a writer. Not open when it cannot be.
FileDescriptor openForReading(const FilePath& fileName, Waiting waiting);
// Standard input, borrowed; not open when it is closed or open for writing only.
FileDescriptor standardInput();
// Standard output, as the system names it.
NativeHandle standardOutput();
// What the file open on `descriptor` is, when the system can tell.
std::optional<FileFacts> factsOf(NativeHandle descriptor);
// What the file named `fileName` is, when there is one.
std::optional<FileFacts> factsOf(const FilePath& fileName);

// The file that `fileName` names once its symbolic links are followed: the
// one a student file of that name replaces. `fileName` itself where it is none.
FilePath followLinks(const FilePath& fileName);
// Whether this program may write the existing file `fileName` (its rights,
// and, on Windows, no other program holding it); nothing is changed.
bool canWrite(const FilePath& fileName);

// Opens the FIFO or device `fileName` for writing only, as a shell
// redirection opens it; with Waiting::Never, a FIFO that no program reads
// fails at once instead of waiting for its reader. Not open when it cannot be.
FileDescriptor openStream(const FilePath& fileName, Waiting waiting);
// Opens the existing regular file `fileName` for a student file written in
// place, for reading and writing by this writer alone until it is closed:
// not open when another writer holds it, or it cannot be opened. Nothing in
// it changes until emptyInPlace.
FileDescriptor openInPlace(const FilePath& fileName);
// Empties the file in place: its names, rights and identity stay.
bool emptyInPlace(NativeHandle descriptor);

// A student file being written under a name of its own (`name`) beside the
// file it is to replace (`target`), which it takes the place of in one step.
enum class Replacement { Made, Held, FolderRefuses };
struct ReplacementFile {
    Replacement made = Replacement::FolderRefuses;
    FileDescriptor file;
};
// Makes the replacement `name` for `target`, empty, for this writer alone, with
// the target's rights (a new target's: its owner's alone, before the umask); a
// replacement left by a run that was killed is taken over. Held: another writer
// has it. FolderRefuses: the folder takes no new file (or the name is taken by
// what is no file). Until putInPlace or discardReplacement, the replacement
// goes when the program ends by a signal (POSIX) or in any way (Windows): one
// at a time.
ReplacementFile makeReplacement(const FilePath& name, const FilePath& target);
// Flushes the replacement to the disk and puts it in the target's place in one
// step, then closes it: the target is the old file, or the new one, whole,
// whatever happens meanwhile. False when that fails; the target is then as it
// was, and the replacement removed.
bool putInPlace(FileDescriptor& replacement, const FilePath& name, const FilePath& target);
// Closes and removes the replacement: the target stays as it was.
void discardReplacement(FileDescriptor& replacement, const FilePath& name);

// Opens a new file without a name for reading and writing by this program
// alone, in the folder of `fileName`, or else in the system's folder for
// temporary files; it is gone once closed. Not open when neither takes one.
FileDescriptor openBeside(const FilePath& fileName);
// Copies the whole of the regular file `from`, from its first byte, to `to` at
// its position, within the system, where the system can: no byte passes
// through this program. NotHere, having copied nothing, where it cannot.
enum class SystemCopy { Done, Failed, NotHere };
SystemCopy copyInTheSystem(NativeHandle from, NativeHandle to);

// One read of at most `wanted` bytes into `into`; 0 only at the end of the data.
// A read interrupted by a signal is made again, and a descriptor with nothing to
// read yet is waited for. Throws ReadError when the read fails.
std::size_t readSome(NativeHandle descriptor, char* into, std::size_t wanted);
// Reads up to `wanted` bytes found at `offset` of a regular file, whatever the
// descriptor's own position; fewer only where the data ends. Several threads
// may read one descriptor so at once. The descriptor's position is left where
// it was on POSIX (pread), and moved past the bytes read on Windows (ReadFile
// at an offset): a file read at offsets is read at offsets only. Throws
// ReadError when a read fails.
std::size_t readAt(NativeHandle descriptor, char* into, std::size_t wanted, std::size_t offset);
// Writes every byte of `bytes`, however many calls the system needs, waiting
// while a non-blocking descriptor is full. False when a write fails or makes no
// progress.
bool writeAll(NativeHandle descriptor, std::string_view bytes);
// Closes `descriptor`; false when the system reports the close as unclean
// (some file systems report a failed write only here).
bool closeDescriptor(NativeHandle descriptor);

// Asks that the pipe `descriptor` reads from hold 1 MiB, the most a program
// may ask for without privileges: a reader takes it in fewer, larger reads.
// Nothing happens where it is no pipe, or the system has no such setting.
void widenPipe(NativeHandle descriptor);

// The size and alignment of a large page, which one fault brings in whole.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Asks that the `size` bytes at `memory`, a whole number of large pages from
// one, be backed by large pages where the system gives them for the asking
// (Linux, whose default is "when asked"): a buffer of 120 MB then takes some
// sixty faults instead of thirty thousand. Nothing
// happens elsewhere (Windows gives them only with a privilege).
void adviseLargePages(void* memory, std::size_t size);

// A thread started by startThread, until joinThread.
using ThreadHandle = std::uintptr_t;
// Runs `work` on a new thread with a stack of 512 KiB, which the conversion
// needs no more than: sixteen of them fit in a modest address space. `work`
// must not throw, and must live until the thread is joined. None when the
// system cannot start a thread.
std::optional<ThreadHandle> startThread(std::function<void()>* work);
// Waits for the thread to end, and lets it go.
void joinThread(ThreadHandle thread);

// How many processors this thread may run on: those of its affinity mask (a
// cpuset, a container, taskset), not all that the machine has. At least 1.
unsigned usableProcessors();
// The most address space this program may take, where a limit is set on it
// (`ulimit -v`); none where there is no such limit.
std::optional<std::size_t> addressSpaceLimit();

// Moves the position of `descriptor` to `offset`, where it can have one.
void moveTo(NativeHandle descriptor, std::size_t offset);

}  // namespace eleves
