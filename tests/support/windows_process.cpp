// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include <windows.h>

#include <stdexcept>

#include "conversion/windows_text.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace eleves::test {

const char* const kNoInput = "NUL";

namespace {

// One argument as the C runtime of the started program splits it back: in
// quotation marks, with the backslashes before a quotation mark doubled.
std::wstring quoted(const std::wstring& argument)
{
    // Backslashes are held back until the next character shows their meaning. Before an ordinary
    // character they stay as they are; before a quotation mark they are doubled and one more
    // escapes the mark, so a\"b becomes "a\\\"b".
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result.push_back(character);
    }
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

// Opens a file with a handle that a started program can inherit; a failure comes back as
// INVALID_HANDLE_VALUE, not as an exception.
HANDLE inheritable(const std::string& path, DWORD access, DWORD creation)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(wideFromUtf8(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath, RunAs runAs)
{
    ProcessResult result;
    if (runAs == RunAs::UnprivilegedUser) {
        result.exitCode = 77;  // No other user to be here.
        return result;
    }
    const TempDir outputs;
    const std::string outPath = outputs.path("stdout");
    const std::string errPath = outputs.path("stderr");
    const HANDLE in = inheritable(inputPath, GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    // The program's own name leads the command line, as the started program takes the first item
    // for its argv[0].
    std::wstring commandLine = quoted(wideFromUtf8(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(wideFromUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    // The TRUE lets the child inherit the three handles.
    const bool ran = CreateProcessW(wideFromUtf8(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &started);
    // The child has its own copies by now. Closing these before the check covers a failed start
    // too, and an output file still open here could not be deleted with the folder.
    for (const HANDLE handle : {in, out, err})
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    if (!ran)
        throw std::runtime_error("the program could not be started");
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(started.hProcess, &exitCode);
    // Both handles belong to the caller, the thread's as well, though only the process's is used.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // Codes above the range of int turn negative: 0xC0000005, an access violation, becomes
    // -1073741819.
    result.exitCode = static_cast<int>(exitCode);
    result.standardOutput = readFileBytes(outPath);
    result.standardError = readFileBytes(errPath);
    return result;
}

}  // namespace eleves::test
