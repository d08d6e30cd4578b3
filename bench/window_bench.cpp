// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Times the window's real load and save commands on one export, offscreen:
// from confirming the dialog to the rows being in the text area, a key typed
// at the end of the rows, and a save.
// Usage: window_bench EXPORT SAVED

#include <QApplication>
#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/application_shell.h"
#include "ui/qt/show_request.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_bench EXPORT SAVED\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    eleves::setUpApplication(application);
    TForm1 form;
    eleves::showMainWindow(form, eleves::ShowRequest::Normal);

    const eleves::FailureBoxCloser failures;
    Clock::time_point confirmed;
    eleves::confirmNextFileDialog(QString::fromLocal8Bit(argv[1]), &confirmed);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    form.Memo2->viewport()->repaint();
    const double loadMs = millisecondsSince(confirmed);
    if (!failures.lastText().isEmpty()) {
        std::fprintf(stderr, "the load failed: %s\n", qPrintable(failures.lastText()));
        return 1;
    }
    const int rows = form.Memo2->lines() - 1;

    QTest::keyClick(form.Memo2, Qt::Key_End, Qt::ControlModifier);
    const Clock::time_point typing = Clock::now();
    QTest::keyClick(form.Memo2, Qt::Key_X);
    const double keyMs = millisecondsSince(typing);

    eleves::confirmNextFileDialog(QString::fromLocal8Bit(argv[2]), &confirmed);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    const double saveMs = millisecondsSince(confirmed);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("rows %d  load %.0f ms  key at the end %.1f ms  save %.0f ms  peak memory %.0f MB\n", rows, loadMs,
                keyMs, saveMs, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
