// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The rows area's keys against a plain text area's: every chord that the text
// editing component binds of itself, and every sequence that the desktop lists
// for a standard key, pressed in both with the same text, caret and selection,
// must leave both with the same text and selection.

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/qt/memo.h"

namespace eleves {
namespace {

// Rows as the area shows them, with accents, punctuation and an empty row.
const QString kRows = QString::fromUtf8("2401,6A,Martin,Léa,lea.martin,K7P2Q9XA,\n"
                                        "2402,6A,Lefèvre,Noé,noe.lefevre,M3D8F1ZB,\n"
                                        "\n"
                                        "1,TEST,TAVIRO,NALU,,,\n"
                                        "2,TEST,GRELK,BOVI,,,\n");

// Where the caret and the anchor stand before a chord, in characters.
struct Place {
    const char* name;
    int anchor;
    int caret;
};

const Place kPlaces[] = {
    {"textStart", 0, 0},
    {"firstRowEnd", 39, 39},
    {"secondRowStart", 40, 40},
    {"midSecondRow", 52, 52},
    {"secondRowEnd", 81, 81},
    {"emptyRow", 82, 82},
    {"lastRowStart", 105, 105},
    {"lastRowEnd", 124, 124},
    {"textEnd", static_cast<int>(kRows.size()), static_cast<int>(kRows.size())},
    {"selectionInARow", 10, 16},
    {"selectionToARowsEnd", 30, 39},
    {"selectionFromARowsEnd", 39, 45},
    {"selectionBackwardsAcrossRows", 60, 45},
    {"selectionOverTheEmptyRow", 75, 90},
    {"selectionToTheTextEnd", 110, static_cast<int>(kRows.size())},
};

// Every chord worth trying: the component's default bindings (a fresh
// component still has them), and every standard key's sequences here.
std::vector<QKeyCombination> chordsToTry()
{
    std::set<int> seen;
    std::vector<QKeyCombination> chords;
    const auto add = [&](int chord) {
        if (chord != 0 && seen.insert(chord).second)
            chords.push_back(QKeyCombination::fromCombined(chord));
    };
    QsciScintilla component;
    for (QsciCommand* command : component.standardCommands()->commands()) {
        add(command->key());
        add(command->alternateKey());
    }
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Backspace; ++key)
        for (const QKeySequence& sequence : QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key)))
            if (sequence.count() == 1)
                add(sequence[0].toCombined());
    return chords;
}

// What a text area holds after a chord: its text, and where its selection
// runs, in characters.
struct State {
    QString text;
    int anchor;
    int caret;

    bool operator==(const State&) const = default;
};

int charactersBefore(Memo& memo, long position)
{
    return static_cast<int>(memo.SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, 0UL, position));
}

long positionOf(Memo& memo, int characters)
{
    return memo.SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, 0UL, static_cast<long>(characters));
}

State stateOf(Memo& memo)
{
    return {memo.text(), charactersBefore(memo, memo.SendScintilla(QsciScintillaBase::SCI_GETANCHOR)),
            charactersBefore(memo, memo.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS))};
}

State stateOf(QPlainTextEdit& plain)
{
    const QTextCursor cursor = plain.textCursor();
    return {plain.toPlainText(), cursor.anchor(), cursor.position()};
}

// The text shortened to what tells two apart: its length and where it changed.
std::string describe(const State& state)
{
    QString text = state.text;
    text.replace('\n', QStringLiteral("|"));
    return "selection " + std::to_string(state.anchor) + ".." + std::to_string(state.caret) + " in " +
           text.toStdString();
}

// The same text to paste in both areas, from the clipboard and, under X11,
// from the text last selected, which each area's own selection replaced.
void offerToPaste()
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);
}

bool addsNoLine(QKeyCombination chord)
{
    const Qt::Key key = chord.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

TEST(MemoKeys, doWhatAPlainTextAreaDoesAndNothingElse)
{
    Memo memo;
    QPlainTextEdit plain;
    for (QWidget* area : {static_cast<QWidget*>(&memo), static_cast<QWidget*>(&plain)}) {
        area->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        area->resize(600, 300);
        area->show();
    }
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));

    std::vector<std::string> differing;
    std::size_t tried = 0;
    for (const QKeyCombination chord : chordsToTry()) {
        for (const Place& place : kPlaces) {
            memo.setBytes(kRows.toStdString());
            memo.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(positionOf(memo, place.anchor)),
                               positionOf(memo, place.caret));
            // Where a line move keeps the caret across: its place now, as after a click.
            memo.SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
            plain.setPlainText(kRows);
            QTextCursor cursor = plain.textCursor();
            cursor.setPosition(place.anchor);
            cursor.setPosition(place.caret, QTextCursor::KeepAnchor);
            plain.setTextCursor(cursor);
            ASSERT_EQ(stateOf(memo), stateOf(plain)) << place.name;
            offerToPaste();
            QTest::keyClick(&memo, chord.key(), chord.keyboardModifiers());
            offerToPaste();
            QTest::keyClick(&plain, chord.key(), chord.keyboardModifiers());
            ++tried;
            // Enter adds no line and Tab no tab in the rows area, whatever the chord.
            const State inMemo = stateOf(memo);
            const State expected = addsNoLine(chord) ? State{kRows, place.anchor, place.caret} : stateOf(plain);
            if (inMemo != expected)
                differing.push_back(QKeySequence(chord).toString().toStdString() + " at " + place.name + ": " +
                                    describe(inMemo) + ", plain: " + describe(expected));
        }
    }
    EXPECT_GT(tried, 500u);
    std::string listed;
    for (const std::string& one : differing)
        listed += one + "\n";
    EXPECT_TRUE(differing.empty()) << differing.size() << " of " << tried << " differ:\n" << listed;
}

}  // namespace
}  // namespace eleves
