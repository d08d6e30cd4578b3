// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Runs the window's tests headless, in one application object.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/qt/application_shell.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The file dialog keeps its history in the user's settings: not the tester's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", settings.path().toLocal8Bit());
    // In English whatever the tester's language: the tests of Qt's texts choose theirs.
    for (const char* variable : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qputenv(variable, "C");
    QApplication application(argc, argv);
    eleves::setUpApplication(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
