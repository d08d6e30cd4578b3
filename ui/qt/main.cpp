// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves: the window that turns an ENT export into the student file.

#include <QApplication>

#include <memory>

#include "ui/qt/Unit1.h"
#include "ui/qt/accessible_objects.h"
#include "ui/qt/application_shell.h"
#include "ui/qt/display_connection.h"
#include "ui/qt/show_request.h"

int main(int argc, char* argv[])
{
    // The program takes no arguments, and so none of Qt's own either (-style,
    // -qwindowtitle, -reverse...): Qt sees the program's name alone.
    static_cast<void>(argc);
    int onlyTheName = 1;
    std::unique_ptr<QApplication> application;
    eleves::leaveAccessibilityToQt();
    {
        const eleves::DisplayConnection connecting;
        application = std::make_unique<QApplication>(onlyTheName, argv);
    }
    eleves::setUpApplication(*application);
    TForm1 Form1;
    eleves::showMainWindow(Form1, eleves::startupShowRequest());
    return application->exec();
}
