// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Times the Windows window's real load and save commands on one export, under
// Wine: from confirming the dialog to the rows drawn in the text area, and a
// save. Usage: windows_window_bench EXPORT SAVED

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "ui/win32/Unit1.h"
#include "ui/win32/application.h"
#include "tests/ui/win32/window_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs `button`'s command, confirming its dialog with `name`; the time from
// the confirmation to the end of the command, with the text area drawn. A
// failure box is closed, its text kept in `failure`: nothing may wait for a
// person here.
double timedCommand(TForm1& form, const eleves::SpeedButton& button, const std::wstring& name, std::wstring& failure)
{
    Clock::time_point confirmed;
    const eleves::DialogAnswers answers(form.handle(), {[&](HWND dialog) {
                                                            confirmed = Clock::now();
                                                            eleves::confirmWith(name)(dialog);
                                                        },
                                                        eleves::pressDialogButton(IDOK)});
    eleves::clickButton(button.handle());
    UpdateWindow(form.Memo2.handle());
    const double milliseconds = millisecondsSince(confirmed);
    if (answers.seen().size() > 1)
        failure = answers.seen()[1].text;
    return milliseconds;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::fputs("usage: windows_window_bench EXPORT SAVED\n", stderr);
        return 2;
    }
    eleves::Application application;
    TForm1 form(application.handle());
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    eleves::handleWaitingMessages();
    std::wstring failure;
    const double loadMs = timedCommand(form, form.SpeedButton1, argv[1], failure);
    const auto rows = SendMessageW(form.Memo2.handle(), EM_GETLINECOUNT, 0, 0) - 1;
    const double saveMs = timedCommand(form, form.SpeedButton2, argv[2], failure);
    if (!failure.empty()) {
        // In UTF-8, as the rest of the benchmarks' output.
        std::string text(failure.size() * 3, '\0');
        text.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, failure.data(),
                                                                 static_cast<int>(failure.size()), text.data(),
                                                                 static_cast<int>(text.size()), nullptr, nullptr)));
        std::fprintf(stderr, "a command failed: %s\n", text.c_str());
        return 1;
    }
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("rows %lld  load %.0f ms  save %.0f ms  peak memory %.0f MB\n", static_cast<long long>(rows), loadMs,
                saveMs, static_cast<double>(memory.PeakWorkingSetSize) / 1048576.0);
    return 0;
}
