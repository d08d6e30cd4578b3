// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Takes the pictures of the window for the README and the user guide, on a
// real X server (run it under xvfb-run): the window as it opens, the open
// dialog with the export's name typed, the rows after the real load command,
// and the save dialog, in FOLDER as linux-1-fenetre.png, linux-2-ouvrir.png,
// linux-3-lignes.png and linux-4-enregistrer.png. The student file is saved
// as TARGET.
// Usage: window_screenshot EXPORT TARGET FOLDER

#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/application_shell.h"
#include "ui/qt/show_request.h"

namespace {

bool saveGrab(QWidget& window, const QString& path)
{
    QTest::qWait(300);
    return window.screen()->grabWindow(window.winId()).save(path);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_screenshot EXPORT TARGET FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    eleves::setUpApplication(application);
    const QString folder = QString::fromLocal8Bit(argv[3]) + "/";
    TForm1 form;
    eleves::showMainWindow(form, eleves::ShowRequest::Normal);
    if (!QTest::qWaitForWindowExposed(&form) || !saveGrab(form, folder + "linux-1-fenetre.png"))
        return 1;
    bool saved = true;
    const auto grabDialog = [&](const char* name) {
        return [&saved, &folder, name](QFileDialog* dialog) { saved = saveGrab(*dialog, folder + name) && saved; };
    };
    eleves::confirmNextFileDialog(QString::fromLocal8Bit(argv[1]), grabDialog("linux-2-ouvrir.png"));
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    if (!saveGrab(form, folder + "linux-3-lignes.png"))
        return 1;
    eleves::confirmNextFileDialog(QString::fromLocal8Bit(argv[2]), grabDialog("linux-4-enregistrer.png"));
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    return saved ? 0 : 1;
}
