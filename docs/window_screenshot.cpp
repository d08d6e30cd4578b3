// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Takes the README's picture of the window: the example export loaded through
// the real load command, on a real X server (run it under xvfb-run).
// Usage: window_screenshot EXPORT PICTURE

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/application_shell.h"
#include "ui/qt/show_request.h"

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshot EXPORT PICTURE\n");
        return 2;
    }
    QApplication application(argc, argv);
    eleves::setUpApplication(application);
    TForm1 form;
    eleves::showMainWindow(form, eleves::ShowRequest::Normal);
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    eleves::confirmNextFileDialog(QString::fromLocal8Bit(argv[1]));
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::qWait(300);
    const QPixmap picture = form.screen()->grabWindow(form.winId());
    return picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
