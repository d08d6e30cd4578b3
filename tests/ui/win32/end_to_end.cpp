// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves.exe run from outside, as a user runs it on a Windows desktop: loads an
// export through its open dialog, saves the rows through its save dialog, and
// closes. Leaves in PICTURES pictures of each step, for the user guide: the
// window as it opens, the open dialog with the name typed, the window with the
// rows shown and the save dialog (windows-1-fenetre.bmp, windows-2-ouvrir.bmp,
// windows-3-lignes.bmp, windows-4-enregistrer.bmp). Says "ok" in its report
// when everything went as it should (a virtual desktop does not pass exit
// codes on). PROGRAM may be a shortcut (.lnk), whose program is started as the
// desktop starts it, in the shortcut's working folder; a TARGET of "-" takes
// the name that the save dialog proposes.
// Usage: end_to_end.exe PROGRAM EXPORT TARGET PICTURES REPORT

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/win32/window_driver.h"

namespace {

struct Windows {
    DWORD process;
    HWND form = nullptr;
};

BOOL CALLBACK noteForm(HWND window, LPARAM lParam)
{
    auto* windows = reinterpret_cast<Windows*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (process == windows->process && std::wstring(className) == L"ElevesForm")
        windows->form = window;
    return TRUE;
}

HWND button(HWND form, const wchar_t* caption)
{
    const HWND found = FindWindowExW(form, nullptr, L"ElevesSpeedButton", caption);
    if (!found)
        throw std::runtime_error("no button");
    return found;
}

void takePicture(HWND window, const std::wstring& path);

// Clicks `command` and answers its file dialog with `name`, taking a picture
// of the dialog first.
void runCommand(HWND form, HWND command, const std::wstring& name, const std::wstring& picture)
{
    PostMessageW(command, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(command, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    HWND dialog = nullptr;
    eleves::waitUntil("the file dialog", [&] { return (dialog = eleves::shownDialogOf(form)) != nullptr; });
    if (name != L"-")
        SendMessageW(eleves::fileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    takePicture(dialog, picture);
    eleves::pressDialogButton(IDOK)(dialog);
    eleves::waitUntil("the dialog to close", [&] { return eleves::shownDialogOf(form) == nullptr; });
    // Once the window answers, the command has ended.
    SendMessageW(form, WM_NULL, 0, 0);
}

void writeBitmap(const std::wstring& path, HDC screen, RECT area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), imageSize);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
}

void takePicture(HWND window, const std::wstring& path)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageW(window, WM_NULL, 0, 0);
    RECT bounds;
    GetWindowRect(window, &bounds);
    const HDC screen = GetDC(nullptr);
    writeBitmap(path, screen, bounds);
    ReleaseDC(nullptr, screen);
}

// A program to start, and the folder to start it in (none: this one's).
struct Start {
    std::wstring program;
    std::wstring folder;
};

// What the shortcut `link` starts, and in which folder, as the shell reads it.
Start startOfShortcut(const std::wstring& link)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        throw std::runtime_error("cannot read shortcuts");
    IShellLinkW* shortcut = nullptr;
    IPersistFile* file = nullptr;
    Start start;
    start.program.resize(32768);
    start.folder.resize(32768);
    const bool read =
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shortcut))) &&
        SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
        SUCCEEDED(shortcut->GetPath(start.program.data(), static_cast<int>(start.program.size()), nullptr, 0)) &&
        SUCCEEDED(shortcut->GetWorkingDirectory(start.folder.data(), static_cast<int>(start.folder.size())));
    if (file)
        file->Release();
    if (shortcut)
        shortcut->Release();
    if (!read)
        throw std::runtime_error("cannot read the shortcut");
    start.program.resize(start.program.find(L'\0'));
    start.folder.resize(start.folder.find(L'\0'));
    return start;
}

// The started program's process: a shortcut (.lnk) as the desktop starts it,
// in its working folder; a program file in this folder.
HANDLE start(const std::wstring& programOrShortcut)
{
    const Start what = programOrShortcut.ends_with(L".lnk") ? startOfShortcut(programOrShortcut)
                                                            : Start{programOrShortcut, {}};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + what.program + L"\"";
    if (!CreateProcessW(what.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        what.folder.empty() ? nullptr : what.folder.c_str(), &startup, &process))
        throw std::runtime_error("cannot start the program");
    CloseHandle(process.hThread);
    return process.hProcess;
}

void run(const std::vector<std::wstring>& arguments)
{
    const HANDLE process = start(arguments[1]);
    Windows windows{GetProcessId(process)};
    eleves::waitUntil("the window", [&] {
        EnumWindows(noteForm, reinterpret_cast<LPARAM>(&windows));
        return windows.form != nullptr && IsWindowVisible(windows.form);
    });
    const HWND load = button(windows.form, L"Charger Fichier csv");
    const HWND save = button(windows.form, L"Sauver fichier \"élèves\"");
    if (IsWindowEnabled(save))
        throw std::runtime_error("the save button is enabled before any load");
    const std::wstring pictures = arguments[4] + L"\\";
    takePicture(windows.form, pictures + L"windows-1-fenetre.bmp");
    runCommand(windows.form, load, arguments[2], pictures + L"windows-2-ouvrir.bmp");
    if (!IsWindowEnabled(save))
        throw std::runtime_error("the save button is still disabled after the load");
    takePicture(windows.form, pictures + L"windows-3-lignes.bmp");
    runCommand(windows.form, save, arguments[3], pictures + L"windows-4-enregistrer.bmp");
    PostMessageW(windows.form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0)
        throw std::runtime_error("the program did not end when its window was closed");
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (code != 0)
        throw std::runtime_error("the program ended with exit code " + std::to_string(code));
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    const std::vector<std::wstring> arguments(argv, argv + argc);
    if (arguments.size() != 6) {
        std::fputs("usage: end_to_end.exe PROGRAM EXPORT TARGET PICTURES REPORT\n", stderr);
        return 2;
    }
    std::string report = "ok\n";
    try {
        run(arguments);
    } catch (const std::exception& failure) {
        report = std::string(failure.what()) + "\n";
    }
    std::ofstream(std::filesystem::path(arguments[5]), std::ios::binary) << report;
    return report == "ok\n" ? 0 : 1;
}
