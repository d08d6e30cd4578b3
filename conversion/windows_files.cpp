// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The system calls of the conversion on Windows: the file rules kept as the
// system has them (sharing modes, emptying in place), names in UTF-16.

#include <windows.h>

#include <aclapi.h>

#include <process.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <limits>
#include <random>
#include <string>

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

// A name as the system takes it, of any length: a path of MAX_PATH or more
// goes whole, from its root, after "\\?\", which lifts the limit.
std::wstring systemName(const FilePath& name)
{
    const std::wstring& given = name.native();
    // The longest a name may be without it, the file's own name to come included.
    constexpr std::size_t kShortEnough = MAX_PATH - 12;
    if (given.size() < kShortEnough || given.starts_with(LR"(\\?\)"))
        return given;
    std::wstring full(GetFullPathNameW(given.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return given;
    full.resize(length);
    if (full.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

// Whether the system keeps `name` for a device, whatever its extension and
// folder: "aux.csv", "NUL", "com1.txt" all name a device, not a file.
bool isDeviceName(const FilePath& name)
{
    std::wstring stem = name.filename().native();
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && (stem.back() == L' ' || stem.back() == L'.'))
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](wchar_t unit) { return std::towupper(unit); });
    static constexpr std::array<const wchar_t*, 6> kDevices = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find_if(kDevices.begin(), kDevices.end(), [&stem](const wchar_t* device) { return stem == device; }) !=
        kDevices.end())
        return true;
    const bool numbered = stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT"));
    return numbered && (std::iswdigit(stem[3]) || stem[3] == L'\u00b9' || stem[3] == L'\u00b2' || stem[3] == L'\u00b3');
}

// Whether the file goes when its last handle is closed, however the program ends.
bool setDeletedOnClose(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// The replacement takes the target's access list, as it stands (inherited
// from its folder, or its own), where the target has one that this program
// may read.
void carrySecurity(HANDLE replacement, const FilePath& target)
{
    PACL accessList = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(systemName(target).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &accessList, nullptr, &descriptor) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    const bool isProtected = GetSecurityDescriptorControl(descriptor, &control, &revision) && (control & SE_DACL_PROTECTED);
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        (isProtected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    SetSecurityInfo(replacement, SE_FILE_OBJECT, what, nullptr, nullptr, accessList, nullptr);
    LocalFree(descriptor);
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
    return FileDescriptor(nativeOf(CreateFileW(systemName(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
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
    facts.links = information.nNumberOfLinks;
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
    const HANDLE file = CreateFileW(systemName(fileName).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<FileFacts> facts = factsOf(nativeOf(file));
    CloseHandle(file);
    return facts;
}

// Links are followed by the system itself, which replaces a link's file.
FilePath followLinks(const FilePath& fileName)
{
    return fileName;
}

// Shared with nobody for a moment: a file that another program holds, even
// only to read it, cannot be saved to, as it could not be emptied in place.
bool canWrite(const FilePath& fileName)
{
    const HANDLE file = CreateFileW(systemName(fileName).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// Waiting is without meaning here, as for reading. A name that the system
// keeps for a device is no student file's.
FileDescriptor openStream(const FilePath& fileName, Waiting)
{
    if (isDeviceName(fileName))
        return FileDescriptor();
    return FileDescriptor(nativeOf(CreateFileW(systemName(fileName).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)));
}

FileDescriptor openInPlace(const FilePath& fileName)
{
    // For reading and writing, shared with nobody until it is closed.
    return FileDescriptor(nativeOf(CreateFileW(systemName(fileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool emptyInPlace(NativeHandle descriptor)
{
    const HANDLE file = handleOf(descriptor);
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

ReplacementFile makeReplacement(const FilePath& name, const FilePath& target)
{
    ReplacementFile replacement;
    if (isDeviceName(target))
        return replacement;
    // Shared with nobody, hidden, and deleted when closed until it is put in
    // place: a program ended by any means, killed included, leaves nothing.
    const HANDLE file = CreateFileW(systemName(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC, 0,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        replacement.made = GetLastError() == ERROR_SHARING_VIOLATION ? Replacement::Held : Replacement::FolderRefuses;
        return replacement;
    }
    replacement.file = FileDescriptor(nativeOf(file));
    // One that a killed run left is emptied: it is this run's now.
    if (!setDeletedOnClose(file, true) || !SetEndOfFile(file)) {
        replacement.file = FileDescriptor();
        DeleteFileW(systemName(name).c_str());
        return replacement;
    }
    carrySecurity(file, target);
    replacement.made = Replacement::Made;
    return replacement;
}

// Moved into the target's name in one step, which replaces it whole: with the
// target's attributes, or plain for a new one.
bool putInPlace(FileDescriptor& replacement, const FilePath& name, const FilePath& target)
{
    const HANDLE file = handleOf(replacement.get());
    const std::wstring from = systemName(name);
    const std::wstring to = systemName(target);
    const DWORD targetAttributes = GetFileAttributesW(to.c_str());
    FILE_BASIC_INFO attributes{};
    attributes.FileAttributes = targetAttributes == INVALID_FILE_ATTRIBUTES || targetAttributes == 0
                                    ? FILE_ATTRIBUTE_NORMAL
                                    : targetAttributes & ~FILE_ATTRIBUTE_READONLY;
    if (!FlushFileBuffers(file) || !SetFileInformationByHandle(file, FileBasicInfo, &attributes, sizeof attributes) ||
        !setDeletedOnClose(file, false)) {
        discardReplacement(replacement, name);
        return false;
    }
    replacement.close();
    const bool placed = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!placed)
        DeleteFileW(from.c_str());
    return placed;
}

void discardReplacement(FileDescriptor& replacement, const FilePath& name)
{
    replacement.close();
    // Where the system did not take the deletion on close.
    DeleteFileW(systemName(name).c_str());
}

FileDescriptor openBeside(const FilePath& fileName)
{
    const FilePath folder = fileName.has_parent_path() ? fileName.parent_path() : FilePath(L".");
    std::wstring temporary(GetTempPathW(0, nullptr), L'\0');
    temporary.resize(GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data()));
    std::random_device random;
    for (const FilePath& in : {folder, FilePath(temporary)}) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const FilePath name = in / (L".eleves-" + std::to_wstring(random()));
            const HANDLE file = CreateFileW(systemName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                                            FILE_FLAG_DELETE_ON_CLOSE,
                                            nullptr);
            if (file != INVALID_HANDLE_VALUE)
                return FileDescriptor(nativeOf(file));
            if (GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
    }
    return FileDescriptor();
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

// A job's limit on a process's memory is none that the program can ask for
// without rights of its own.
std::optional<std::size_t> addressSpaceLimit()
{
    return std::nullopt;
}

void moveTo(NativeHandle descriptor, std::size_t offset)
{
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    // A handle without a position (a pipe, a console) keeps none.
    (void)SetFilePointerEx(handleOf(descriptor), position, nullptr, FILE_BEGIN);
}

}  // namespace eleves
