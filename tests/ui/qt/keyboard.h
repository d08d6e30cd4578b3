// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace eleves::test {

// Types `text` into `widget` as key presses carrying each character, which
// works for every character (QTest::keyClicks knows only ASCII).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

// The cursor to the end of the text, as Ctrl+End takes it.
inline void moveToEnd(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
}

}  // namespace eleves::test
