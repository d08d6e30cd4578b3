// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves.exe as the system starts it: show requests, the title from its file's
// name, the end of the program, and the resources of its file.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/ui/win32/window_driver.h"

namespace eleves {
namespace {

// Where the build puts the program, as Wine names it.
const std::wstring kProgram = std::filesystem::path(ELEVES_WINDOW_PATH).make_preferred().wstring();

// Lies outside the SW_ values, of which 0 is already SW_HIDE, so the constructor can tell "no
// request" from each real one.
constexpr int kNoShowRequest = -1;

// EnumWindows hands its callback a single LPARAM, so the process to look for and the handles found
// travel together. A handle stays null until a window of its class is met.
struct ProcessWindows {
    DWORD process;
    HWND form = nullptr;
    HWND application = nullptr;
};

// Returns TRUE even after a match, because the two windows may come in either order and the
// enumeration must reach both.
BOOL CALLBACK noteWindow(HWND window, LPARAM lParam)
{
    auto* windows = reinterpret_cast<ProcessWindows*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Another running copy of the program has windows of the same classes, so the process is
    // compared before the class name.
    if (process != windows->process)
        return TRUE;
    // Room for the longer name, "ElevesApplication", 17 characters and its terminator. A class
    // name that is too long is cut and matches neither.
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (std::wstring(className) == L"ElevesForm")
        windows->form = window;
    else if (std::wstring(className) == L"ElevesApplication")
        windows->application = window;
    return TRUE;
}

// The program, started as a launcher starts it, until it has shown its window
// and waits for input.
class StartedProgram {
public:
    // A constructor cannot use ASSERT_, so a failed start is recorded with ADD_FAILURE and the
    // object still exists. Its handles may then be null, which is why the tests check one with
    // ASSERT_NE before they go on.
    explicit StartedProgram(const std::wstring& program, int showRequest = kNoShowRequest)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // The system ignores wShowWindow unless the flag is set, so without a request both stay
        // zero.
        if (showRequest != kNoShowRequest) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(showRequest);
        }
        // CreateProcessW may write into its command line, so it gets a string of its own, not a
        // constant. The quotes keep a path with spaces in one argument.
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_)) {
            ADD_FAILURE() << "could not start the program: " << GetLastError();
            return;
        }
        waitUntilShown();
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ~StartedProgram()
    {
        // Null when CreateProcessW failed: there is nothing to end or close.
        if (!process_.hProcess)
            return;
        // A timeout of 0 only asks whether the program still runs; after a successful endWith it
        // does not. TerminateProcess returns before the process is gone, hence the second wait,
        // after which the program's file is no longer in use.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, INFINITE);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    // The handles as waitUntilShown last saw them. They are not looked up again, so they may be
    // stale once the program has ended.
    HWND form() const { return windows_.form; }
    HWND application() const { return windows_.application; }

    // Posts `message` to `window`, then waits for the program to end: its exit
    // code, or none (STILL_ACTIVE) when it went on.
    DWORD endWith(HWND window, UINT message)
    {
        // Posted, not sent, so that this call does not hang inside the program's closing; the
        // limit of 30 seconds then covers all of it.
        PostMessageW(window, message, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        // STILL_ACTIVE is 259, so a program that went on can never pass for one that ended with 0.
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    // Until the program has made its two windows and shown itself (its window,
    // or its taskbar entry alone), then until its thread takes messages, which
    // it does only from its event loop, once the showing is over. Wine may tell
    // a started program idle before it has made a window.
    void waitUntilShown()
    {
        // Both the timeout of waitUntil and the early end below arrive as exceptions. They must
        // not leave the constructor: the destructor would not run, and the process and its handles
        // would be left behind.
        try {
            waitUntil("the program to show itself", [this] {
                if (WaitForSingleObject(process_.hProcess, 0) != WAIT_TIMEOUT)
                    throw std::runtime_error("the program ended before it showed itself");
                // Each look starts afresh, so a window destroyed since the last look leaves no
                // handle here.
                windows_ = ProcessWindows{process_.dwProcessId};
                EnumWindows(noteWindow, reinterpret_cast<LPARAM>(&windows_));
                // The second condition is for SW_SHOWMINNOACTIVE, where the form stays hidden and
                // waiting for it alone would time out.
                return windows_.form && windows_.application &&
                       (IsWindowVisible(windows_.form) || IsIconic(windows_.application));
            });
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
            return;
        }
        // WM_NULL changes nothing in the window that gets it; only the fact that it was answered
        // counts. A result of 0 means that the time ran out or the call failed.
        DWORD_PTR answer = 0;
        EXPECT_NE(SendMessageTimeoutW(windows_.form, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer), 0)
            << "the program took no message within a minute";
    }

    PROCESS_INFORMATION process_{};
    ProcessWindows windows_{0};
};

// Compares the outer bounds in screen coordinates, frame included: 808 x 470 at 222, 205, so the
// right edge is at 1030 and the bottom at 675.
bool isAtItsDesignedPlace(HWND form)
{
    RECT bounds;
    GetWindowRect(form, &bounds);
    return bounds.left == 222 && bounds.top == 205 && bounds.right - bounds.left == 808 &&
           bounds.bottom - bounds.top == 470;
}

// The parameter is the show request, or kNoShowRequest for a start without one.
class ShowRequests : public testing::TestWithParam<int> {};

TEST_P(ShowRequests, otherThanMaximisedOrMinimisedOpenTheWindowAsDesigned)
{
    StartedProgram program(kProgram, GetParam());
    ASSERT_NE(program.form(), nullptr);
    EXPECT_TRUE(IsWindowVisible(program.form()));
    EXPECT_FALSE(IsZoomed(program.form()));
    EXPECT_FALSE(IsIconic(program.application()));
    EXPECT_TRUE(isAtItsDesignedPlace(program.form()));
    EXPECT_EQ(program.endWith(program.form(), WM_CLOSE), 0u);
}

// SW_SHOWMINIMIZED (2) belongs here: it is expected to open the window as designed. The request
// that leaves only the taskbar entry is SW_SHOWMINNOACTIVE (7), which has its own test below.
INSTANTIATE_TEST_SUITE_P(WindowsProgram, ShowRequests,
                         testing::Values(kNoShowRequest, SW_SHOWNORMAL, SW_SHOW, SW_SHOWMINIMIZED, SW_SHOWDEFAULT));

// Request 3 is SW_SHOWMAXIMIZED. The form grows, but the edit box must keep its designed rectangle
// and no scroll bar may appear.
TEST(WindowsProgram, opensMaximisedOnRequest3WithItsControlsAtTheirPlaces)
{
    StartedProgram program(kProgram, SW_SHOWMAXIMIZED);
    ASSERT_NE(program.form(), nullptr);
    EXPECT_TRUE(IsZoomed(program.form()));
    EXPECT_TRUE(IsWindowVisible(program.form()));
    EXPECT_FALSE(GetWindowLongPtrW(program.form(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    const HWND memo = FindWindowExW(program.form(), nullptr, L"Edit", nullptr);
    ASSERT_NE(memo, nullptr);
    RECT place;
    GetWindowRect(memo, &place);
    // GetWindowRect answers in screen coordinates. The RECT is converted as two points to the
    // form's client area, so the result does not depend on where the maximised form lies.
    MapWindowPoints(nullptr, program.form(), reinterpret_cast<POINT*>(&place), 2);
    // Left, top, right and bottom, not a size: the box is 681 wide and 257 high.
    const RECT designed{56, 136, 737, 393};
    EXPECT_TRUE(EqualRect(&place, &designed));
}

// Request 7 is SW_SHOWMINNOACTIVE. The minimised state belongs to the application window; the form
// itself is hidden, not iconic.
TEST(WindowsProgram, showsOnlyItsTaskbarEntryOnRequest7UntilRestored)
{
    StartedProgram program(kProgram, SW_SHOWMINNOACTIVE);
    ASSERT_NE(program.form(), nullptr);
    EXPECT_TRUE(IsIconic(program.application()));
    EXPECT_FALSE(IsWindowVisible(program.form()));
    EXPECT_FALSE(IsIconic(program.form()));
    // Restoring the taskbar entry brings the window back at its place.
    SendMessageW(program.application(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(program.form()));
    EXPECT_TRUE(isAtItsDesignedPlace(program.form()));
}

TEST(WindowsProgram, minimisingTheWindowMinimisesTheProgram)
{
    StartedProgram program(kProgram);
    ASSERT_NE(program.form(), nullptr);
    // Sent, not posted: the call returns once the program has handled the command, so the state
    // can be checked at once.
    SendMessageW(program.form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(program.application()));
    EXPECT_FALSE(IsWindowVisible(program.form()));
}

// The title stops at the first dot, keeps the first letter as it is and puts the rest in lower
// case. "eLEVES.exe" shows that the first letter is not raised to a capital.
TEST(WindowsProgram, hasOneTaskbarEntryOwningTheWindowAndTitledFromItsFile)
{
    // Declared before the loop, so each started program has been ended by its destructor before
    // the directory goes.
    const test::TempDir dir;
    struct Copy {
        const char* name;
        const wchar_t* title;
    };
    for (const Copy& copy : {Copy{"ROSTER.EXE", L"Roster"}, Copy{"my.tool.exe", L"my"}, Copy{"eLEVES.exe", L"eleves"}}) {
        const std::wstring program = std::filesystem::path(dir.path(copy.name)).make_preferred().wstring();
        ASSERT_TRUE(CopyFileW(kProgram.c_str(), program.c_str(), FALSE));
        StartedProgram started(program);
        ASSERT_NE(started.application(), nullptr);
        EXPECT_EQ(windowText(started.application()), copy.title);
        // An owned window gets no taskbar button of its own, which leaves the application window's
        // as the only one.
        EXPECT_EQ(GetWindow(started.form(), GW_OWNER), started.application());
        EXPECT_EQ(windowText(started.form()), L"Transformation export csv ENT vers import \"Talvoro\" ");
        EXPECT_EQ(started.endWith(started.form(), WM_CLOSE), 0u);
    }
}

// The changed text must not bring up a question on closing: a dialog would keep the process alive
// and endWith would return STILL_ACTIVE.
TEST(WindowsProgram, endsAtOnceWithExitCode0WhateverItsRowsHold)
{
    StartedProgram program(kProgram);
    ASSERT_NE(program.form(), nullptr);
    const HWND memo = FindWindowExW(program.form(), nullptr, L"Edit", nullptr);
    ASSERT_NE(memo, nullptr);
    SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"DUPONT,Jean,never,saved"));
    EXPECT_EQ(program.endWith(program.form(), WM_CLOSE), 0u);
}

TEST(WindowsProgram, closingItsTaskbarEntryEndsIt)
{
    StartedProgram program(kProgram);
    ASSERT_NE(program.application(), nullptr);
    EXPECT_EQ(program.endWith(program.application(), WM_CLOSE), 0u);
}

// The resources of the program file.

std::wstring versionString(const std::vector<char>& record, const wchar_t* name, bool* present)
{
    void* value = nullptr;
    UINT length = 0;
    // The block is named by language and code page in hexadecimal: 040C is French and 04E4 is
    // 1252, the pair that the Translation entry is checked for below.
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040C04E4\\") + name;
    *present = VerQueryValueW(record.data(), key.c_str(), &value, &length);
    // An empty string comes back both for a missing entry and for an empty one; only `present`
    // tells them apart.
    return *present && length > 0 ? std::wstring(static_cast<const wchar_t*>(value)) : std::wstring();
}

TEST(WindowsProgram, recordsVersion1000AndItsLicenceInFrenchWithCodePage1252)
{
    const DWORD size = GetFileVersionInfoSizeW(kProgram.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> record(size);
    ASSERT_TRUE(GetFileVersionInfoW(kProgram.c_str(), 0, size, record.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half packs two numbers of 16 bits: 0x00010000 is 1 and 0, and with 0 and 0 in the lower
    // half the version reads 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    // The length is in bytes here: one pair of language and code page takes 4.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x040C);
    EXPECT_EQ(translation[1], 1252);
    bool present = false;
    EXPECT_EQ(versionString(record, L"FileVersion", &present), L"1.0.0.0");
    EXPECT_EQ(versionString(record, L"ProductVersion", &present), L"1.0.0.0");
    EXPECT_EQ(versionString(record, L"LegalCopyright", &present),
              L"Copyright \u00a9 2026 The eleves authors. Licence : GNU GPL version 3 ou ult\u00e9rieure.");
    // These entries must exist and be empty, hence the check of `present` beside the text.
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"InternalName", L"LegalTrademarks",
                                L"OriginalFilename", L"ProductName", L"Comments"}) {
        EXPECT_EQ(versionString(record, name, &present), L"") << name;
        EXPECT_TRUE(present) << name;
    }
}

// Returns TRUE so that every language of the resource is collected, not just the first.
BOOL CALLBACK noteLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

TEST(WindowsProgram, filesItsIconAndVersionRecordAsFrench)
{
    // Loaded as data, the file gives access to its resources without any of its code being run.
    const HMODULE file = LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    const WORD french = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
    std::vector<WORD> icon;
    // Type 14 is RT_GROUP_ICON; type 16 below is RT_VERSION.
    EnumResourceLanguagesW(file, MAKEINTRESOURCEW(14), L"MAINICON", noteLanguage, reinterpret_cast<LONG_PTR>(&icon));
    // The whole list is compared, so a second copy in another language fails as well as a missing
    // one.
    EXPECT_EQ(icon, std::vector<WORD>{french});
    std::vector<WORD> version;
    EnumResourceLanguagesW(file, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), noteLanguage,
                           reinterpret_cast<LONG_PTR>(&version));
    EXPECT_EQ(version, std::vector<WORD>{french});
    FreeLibrary(file);
}

#pragma pack(push, 2)
// An entry takes 14 bytes in the file; without the packing the compiler would pad it to 16.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD size;
    WORD id;
};
// With the packing the entries begin at byte 6, right after the three words, instead of byte 8.
// The array stands for `count` entries, so `count` must be checked before reading any.
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

TEST(WindowsProgram, hasAMainIconOf32By32In16Colours)
{
    const HMODULE file = LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(file, nullptr);
    const HRSRC found = FindResourceW(file, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(found, nullptr);
    // Points into the loaded file, so it is valid only until FreeLibrary.
    const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(file, found)));
    ASSERT_EQ(group->count, 1);
    EXPECT_EQ(group->entries[0].width, 32);
    EXPECT_EQ(group->entries[0].height, 32);
    EXPECT_EQ(group->entries[0].colours, 16);
    // 4 bits per pixel give the 16 colours.
    EXPECT_EQ(group->entries[0].bitsPerPixel, 4);
    // Zero sizes with LR_DEFAULTSIZE ask for the system's own icon size.
    const HICON icon = static_cast<HICON>(LoadImageW(file, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo creates two bitmaps that the caller must delete, apart from the icon itself.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colours{};
    GetObjectW(info.hbmColor, sizeof colours, &colours);
    EXPECT_EQ(colours.bmWidth, 32);
    EXPECT_EQ(colours.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    FreeLibrary(file);
}

}  // namespace
}  // namespace eleves
