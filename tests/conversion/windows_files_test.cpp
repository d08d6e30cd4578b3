// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The Windows file rules, as the system has them: an export that another
// program writes cannot be loaded, a student file that another program holds or
// that is read-only cannot be saved and keeps its content, and any name goes.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/input_lines.h"
#include "conversion/student_file.h"
#include "conversion/system_files.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::failureMessage;
using test::readFileBytes;
using test::TempDir;

const std::string kPupils = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\n";

// Holds `name` open as another program would, with the access and sharing given.
class OtherProgramsHandle {
public:
    OtherProgramsHandle(const FilePath& name, DWORD access, DWORD sharing)
        : handle_(CreateFileW(name.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~OtherProgramsHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(WindowsFiles, anExportThatAnotherProgramWritesCannotBeLoaded)
{
    const TempDir dir;
    const std::string path = dir.write("export.csv", kPupils);
    const OtherProgramsHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.isOpen());
    InputLines lines;
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile(path); }), "Impossible d'ouvrir le fichier " + path);
    EXPECT_EQ(lines.lineCount(), 0u);
}

TEST(WindowsFiles, anExportThatOthersOnlyReadLoads)
{
    const TempDir dir;
    const std::string path = dir.write("export.csv", kPupils);
    const OtherProgramsHandle reader(path, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.isOpen());
    InputLines lines;
    lines.loadFromFile(path);
    EXPECT_EQ(lines.lineCount(), 1u);
}

TEST(WindowsFiles, aTargetThatAnotherProgramHoldsCannotBeSavedToAndKeepsItsContent)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", "kept");
    {
        const OtherProgramsHandle holder(target, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(holder.isOpen());
        EXPECT_EQ(failureMessage([&] { saveStudentFile(target, "new"); }), "Impossible de créer le fichier " + target);
    }
    EXPECT_EQ(readFileBytes(target), "kept");
}

TEST(WindowsFiles, aReadOnlyTargetCannotBeSavedToAndKeepsItsContent)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", "kept");
    ASSERT_TRUE(SetFileAttributesW(FilePath(target).c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine keeps the attribute as the file's Unix rights, which root passes over.
    if (OtherProgramsHandle(target, GENERIC_WRITE, 0).isOpen()) {
        SetFileAttributesW(FilePath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this system lets the read-only file be written";
    }
    EXPECT_EQ(failureMessage([&] { saveStudentFile(target, "new"); }), "Impossible de créer le fichier " + target);
    EXPECT_EQ(readFileBytes(target), "kept");
    SetFileAttributesW(FilePath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, aSaveOntoALongerFileLeavesNoTrailingByte)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", std::string(1000, 'x'));
    saveStudentFile(target, "a,b,\r\n");
    EXPECT_EQ(readFileBytes(target), "a,b,\r\n");
}

TEST(WindowsFiles, aNameOutsideWindows1252LoadsSavesAndStandsInTheMessages)
{
    const TempDir dir;
    const FilePath folder(dir.path(""));
    const FilePath exportName = folder / FilePath(u8"\u00e9l\u00e8ves-\u03a9 \u20ac.csv");
    std::ofstream(exportName, std::ios::binary) << kPupils;
    InputLines lines;
    lines.loadFromFile(exportName);
    EXPECT_EQ(lines.lineCount(), 1u);
    const FilePath target = folder / FilePath(u8"sortie-\u03a9.csv");
    saveStudentFile(target, "a,\r\n");
    EXPECT_EQ(std::ifstream(target, std::ios::binary).get(), 'a');
    // As it is, though it looks like a format.
    const FilePath missing = folder / FilePath(u8"absent-\u03a9 %s%n%d.csv");
    const std::u8string shown = missing.u8string();
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile(missing); }),
              "Impossible d'ouvrir le fichier " + std::string(shown.begin(), shown.end()));
}

// The file replaced keeps its attributes (one that its owner hid stays
// hidden); a new one is plain, though written hidden until whole.
TEST(WindowsFiles, replacesAFileWholeWithItsAttributes)
{
    const TempDir dir;
    const FilePath target(dir.write("eleves.csv", "kept"));
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    saveStudentFile(target, "new,\r\n");
    EXPECT_EQ(readFileBytes(target.string()), "new,\r\n");
    EXPECT_NE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    const FilePath made(dir.path("new.csv"));
    saveStudentFile(made, "new,\r\n");
    EXPECT_EQ(GetFileAttributesW(made.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The names that the system keeps for devices, whatever their extension or
// case: no student file is written to one, silently or not.
TEST(WindowsFiles, refusesANameTheSystemKeepsForADevice)
{
    const TempDir dir;
    for (const char* name : {"aux.csv", "NUL", "nul.csv", "COM1.csv", "lpt9.txt", "Con .csv", "CONOUT$"}) {
        const std::string target = dir.path(name);
        EXPECT_EQ(failureMessage([&] { saveStudentFile(target, "a,\r\n"); }), "Impossible de créer le fichier " + target)
            << name;
    }
    saveStudentFile(dir.path("auxiliaire.csv"), "a,\r\n");
    EXPECT_EQ(readFileBytes(dir.path("auxiliaire.csv")), "a,\r\n");
}

// A folder deeper than the old limit of 260 characters, as synchronised
// folders make them: an existing file there is replaced, a new one made.
TEST(WindowsFiles, replacesAFileInAFolderOfThreeHundredCharacters)
{
    const TempDir dir;
    // From its root, with the system's own separators, as "\\?\" wants it.
    std::wstring folder = std::filesystem::absolute(FilePath(dir.path(""))).make_preferred().native();
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    while (folder.size() < 300) {
        folder += L"\\" + std::wstring(60, L'd');
        ASSERT_TRUE(CreateDirectoryW((LR"(\\?\)" + folder).c_str(), nullptr)) << GetLastError();
    }
    const std::wstring target = folder + L"\\eleves.csv";
    {
        const HANDLE old = CreateFileW((LR"(\\?\)" + target).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(old, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(old, "old content", 11, &written, nullptr);
        CloseHandle(old);
    }
    saveStudentFile(FilePath(target), "new,\r\n");
    const auto contentOf = [](const std::wstring& name) {
        const HANDLE file = CreateFileW((LR"(\\?\)" + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        char bytes[64] = {};
        DWORD got = 0;
        ReadFile(file, bytes, sizeof bytes, &got, nullptr);
        CloseHandle(file);
        return std::string(bytes, got);
    };
    EXPECT_EQ(contentOf(target), "new,\r\n");
    saveStudentFile(FilePath(folder + L"\\new.csv"), "made,\r\n");
    EXPECT_EQ(contentOf(folder + L"\\new.csv"), "made,\r\n");
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileW((LR"(\\?\)" + folder + L"\\*").c_str(), &found);
    ASSERT_NE(listing, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L".", L"..", L"eleves.csv", L"new.csv"}));
}

// The thread count follows the processors that the process may use.
TEST(WindowsFiles, countsOnlyTheProcessorsTheProcessMayRunOn)
{
    DWORD_PTR original = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &original, &system));
    const DWORD_PTR first = original & (~original + 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), first));
    const unsigned pinned = usableProcessors();
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), original));
    EXPECT_EQ(pinned, 1u);
}

}  // namespace
}  // namespace eleves
