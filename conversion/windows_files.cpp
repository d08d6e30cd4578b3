// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The system calls of the conversion on Windows: the file rules kept as the
// system has them (sharing modes, emptying in place), names in UTF-16.

#include <windows.h>

#include <process.h>

#include <algorithm>
#include <limits>

#include "conversion/system_files.h"

namespace eleves {

namespace {

// ReadFile and WriteFile count bytes in a DWORD: a larger request is made in
// several calls, each well below the count's limit.
constexpr DWORD kMostPerCall = std::numeric_limits<DWORD>::max() / 2;

HANDLE handleOf(NativeHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

NativeHandle nativeOf(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<NativeHandle>(handle);
}

DWORD chunk(std::size_t wanted)
{
    return static_cast<DWORD>(std::min<std::size_t>(wanted, kMostPerCall));
}

// What the system said of the call that failed last.
std::error_code lastSystemError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// A read that failed only because the data ended: the writer of a pipe left.
bool isEndOfData(DWORD error)
{
    return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE;
}

std::int64_t timeOf(FILETIME time)
{
    return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

constexpr unsigned kThreadStack = 512u << 10;

unsigned __stdcall runWork(void* work)
{
    (*static_cast<std::function<void()>*>(work))();
    return 0;
}

}  // namespace

std::string nameInMessages(const FilePath& name)
{
    const std::u8string utf8 = name.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Waiting is without meaning here: opening a named pipe by its name never
// waits for the other end, it connects at once or fails.
FileDescriptor openForReading(const FilePath& fileName, Waiting)
{
    // Others may read it meanwhile, nobody may write it; and a file that another
    // program has open for writing cannot be opened.
    return FileDescriptor(nativeOf(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)));
}

FileDescriptor standardInput()
{
    return FileDescriptor::borrowed(nativeOf(GetStdHandle(STD_INPUT_HANDLE)));
}

NativeHandle standardOutput()
{
    return nativeOf(GetStdHandle(STD_OUTPUT_HANDLE));
}

std::optional<FileFacts> factsOf(NativeHandle handle)
{
    const HANDLE file = handleOf(handle);
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(file);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
        return std::nullopt;
    FileFacts facts;
    if (type != FILE_TYPE_DISK)
        return facts;  // A pipe or a console: read to its end.
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        // Some systems (Wine, for a shell's redirection) cannot tell of an
        // inherited file: it is read as a stream, to its end.
        return facts;
    facts.folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.device = information.dwVolumeSerialNumber;
    facts.inode = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    facts.size = static_cast<std::size_t>((std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow);
    facts.modified = timeOf(information.ftLastWriteTime);
    FILE_BASIC_INFO times{};
    facts.changed = GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times) ? times.ChangeTime.QuadPart
                                                                                            : facts.modified;
    LARGE_INTEGER position{};
    if (SetFilePointerEx(file, LARGE_INTEGER{}, &position, FILE_CURRENT) && position.QuadPart > 0)
        facts.offset = static_cast<std::size_t>(position.QuadPart);
    return facts;
}

std::optional<FileFacts> factsOf(const FilePath& fileName)
{
    // Opened for its attributes alone, which no sharing mode bars.
    const HANDLE file = CreateFileW(fileName.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<FileFacts> facts = factsOf(nativeOf(file));
    CloseHandle(file);
    return facts;
}

// Waiting is without meaning here, as for reading.
FileDescriptor openForWriting(const FilePath& fileName, Waiting)
{
    // For reading and writing, shared with nobody until it is closed; created
    // when missing, otherwise emptied in place, never deleted and made anew.
    FileDescriptor file(nativeOf(CreateFileW(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr)));
    const bool created = file.isOpen() && GetLastError() != ERROR_ALREADY_EXISTS;
    if (file.isOpen() && GetFileType(handleOf(file.get())) == FILE_TYPE_DISK && !SetEndOfFile(handleOf(file.get()))) {
        // A file made for this save that cannot take it (a full drive) goes.
        file.close();
        if (created)
            DeleteFileW(fileName.c_str());
        return FileDescriptor();
    }
    return file;
}

FileDescriptor openBeside(const FilePath& fileName)
{
    const FilePath folder = fileName.has_parent_path() ? fileName.parent_path() : FilePath(L".");
    wchar_t name[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"elv", 0, name))
        return FileDescriptor();
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        DeleteFileW(name);
    return FileDescriptor(nativeOf(file));
}

SystemCopy copyInTheSystem(NativeHandle, NativeHandle)
{
    return SystemCopy::NotHere;
}

std::size_t readSome(NativeHandle handle, char* into, std::size_t wanted)
{
    DWORD got = 0;
    if (ReadFile(handleOf(handle), into, chunk(wanted), &got, nullptr))
        return got;
    if (isEndOfData(GetLastError()))
        return 0;
    throw ReadError(lastSystemError());
}

std::size_t readAt(NativeHandle handle, char* into, std::size_t wanted, std::size_t offset)
{
    std::size_t filled = 0;
    while (filled < wanted) {
        OVERLAPPED at{};
        const std::uint64_t fileOffset = offset + filled;
        at.Offset = static_cast<DWORD>(fileOffset);
        at.OffsetHigh = static_cast<DWORD>(fileOffset >> 32);
        DWORD got = 0;
        if (!ReadFile(handleOf(handle), into + filled, chunk(wanted - filled), &got, &at)) {
            if (isEndOfData(GetLastError()))
                break;
            throw ReadError(lastSystemError());
        }
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

bool writeAll(NativeHandle handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handleOf(handle), bytes.data(), chunk(bytes.size()), &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool closeDescriptor(NativeHandle handle)
{
    return CloseHandle(handleOf(handle)) != 0;
}

void widenPipe(NativeHandle)
{
    // A pipe's buffer is set by whoever creates it, once and for all.
}

void adviseLargePages(void*, std::size_t)
{
    // Large pages need the "lock pages in memory" privilege here, which a
    // standard account lacks.
}

std::optional<ThreadHandle> startThread(std::function<void()>* work)
{
    const std::uintptr_t thread =
        _beginthreadex(nullptr, kThreadStack, runWork, work, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == 0)
        return std::nullopt;
    return static_cast<ThreadHandle>(thread);
}

void joinThread(ThreadHandle thread)
{
    WaitForSingleObject(reinterpret_cast<HANDLE>(thread), INFINITE);
    CloseHandle(reinterpret_cast<HANDLE>(thread));
}

unsigned usableProcessors()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    unsigned count = 0;
    for (; process != 0; process &= process - 1)
        ++count;
    return count;
}

}  // namespace eleves
