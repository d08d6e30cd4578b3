// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace eleves {

// Gives the application its title (from the program file's name), version and
// main icon, and Qt's own texts in the system's language. The title names its
// taskbar entry and captions every failure box.
void setUpApplication(QApplication& application);

// Shows Qt's own texts (the file dialogs, the text area's menu, the buttons of
// message boxes) in the language of `locale`, when Qt has a translation for it.
// Gives the translator, which `application` owns; none for English, or for a
// language Qt does not know.
QTranslator* translateQtTexts(QCoreApplication& application, const QLocale& locale);

}  // namespace eleves
