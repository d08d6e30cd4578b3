// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/memo.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/ui/qt/keyboard.h"
#include "ui/qt/application_shell.h"

namespace eleves {
namespace {

struct RoundTripCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

std::string everyRowByte()
{
    std::string row;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            row.push_back(static_cast<char>(byte));
    return row;
}

const RoundTripCase kRoundTrips[] = {
    {"empty", "", TextEncoding::Windows1252},
    {"rows", "a,b,\r\nc,d,\r\n", TextEncoding::Windows1252},
    {"noFinalBreak", "a\r\nb", TextEncoding::Windows1252},
    {"emptyRows", "\r\n\r\na\r\n\r\n", TextEncoding::Windows1252},
    {"noBreakSpaceInUtf8", "a\xc2\xa0""b\r\n", TextEncoding::Utf8},
    {"noBreakSpaceInWindows1252", "a\xa0""b\xe9\r\n", TextEncoding::Windows1252},
    {"multiByteUtf8", "Zo\xc3\xab,\xe2\x82\xac,\xe4\xb8\xad,\xf0\x9f\x98\x80,\xef\xbb\xbf,\r\n", TextEncoding::Utf8},
    {"byteOrderMarkFirst", "\xef\xbb\xbf""a,\r\n", TextEncoding::Utf8},
    {"everyByte", everyRowByte() + "\r\n" + everyRowByte() + "\r\n", TextEncoding::Windows1252},
};

class MemoRoundTrips : public testing::TestWithParam<RoundTripCase> {};

TEST_P(MemoRoundTrips, giveBackTheBytesTheyWereGiven)
{
    Memo memo;
    memo.setBytes(GetParam().bytes);
    EXPECT_EQ(memo.encoding(), GetParam().encoding);
    EXPECT_EQ(memo.bytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoRoundTrips, testing::ValuesIn(kRoundTrips), test::CaseName());

TEST(Memo, savesEveryLineBreakItDrawsAsCrLf)
{
    for (const std::string& bytes : {std::string("a\r\nb\xe9\r\n"), std::string("a\r\nb\xc3\xa9\r\n")}) {
        Memo memo;
        memo.setBytes(bytes);
        // Lone breaks, as text dropped or inserted unconverted leaves them, and
        // the separators that other text areas draw as breaks.
        memo.insertAt(QStringLiteral("\nx\ry") + QChar(QChar::LineSeparator) + QStringLiteral("z") +
                          QChar(QChar::ParagraphSeparator),
                      0, 1);
        const std::string accent = bytes.substr(4, bytes.size() - 6);
        EXPECT_EQ(memo.bytes(), "a\r\nx\r\ny\r\nz\r\n\r\nb" + accent + "\r\n") << testing::PrintToString(bytes);
    }
}

// One line a row, with the plain line break of any text area, which is what
// the clipboard and assistive technology get; saved, it is CR LF again.
TEST(Memo, showsOneLinePerRow)
{
    Memo memo;
    memo.setBytes("a\r\nb\r\n");
    EXPECT_EQ(memo.lines(), 3);
    EXPECT_EQ(memo.text(0), QStringLiteral("a\n"));
    EXPECT_EQ(memo.text(1), QStringLiteral("b\n"));
    EXPECT_EQ(memo.text(2), QString());
    EXPECT_EQ(memo.bytes(), "a\r\nb\r\n");
}

TEST(Memo, savesTypedTextInTheViewOfItsBytes)
{
    Memo memo;
    memo.setBytes("L\xe9""a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QString::fromUtf16(u"\u00e9\u20ac\u03a9"));
    EXPECT_EQ(memo.bytes(), "L\xe9""a\r\n\xe9\x80?");

    memo.setBytes("L\xc3\xa9""a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QString::fromUtf16(u"\u00e9\u03a9"));
    EXPECT_EQ(memo.bytes(), "L\xc3\xa9""a\r\n\xc3\xa9\xce\xa9");

    // Rows of plain ASCII say nothing of UTF-8: the importer's code page it is.
    memo.setBytes("a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QString::fromUtf16(u"\u00e9\u03a9"));
    EXPECT_EQ(memo.bytes(), "a\r\n\xe9?");
}

TEST(Memo, undoesEditsButNotTheLoad)
{
    Memo memo;
    memo.setBytes("a\r\n");
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.bytes(), "a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QStringLiteral("bc"));
    EXPECT_EQ(memo.bytes(), "a\r\nbc");
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.bytes(), "a\r\n");
}

// As in a plain text area: typing over a selection, and what is typed on
// after it, is one edit, whichever way the keys come (key presses or the
// input method's text); a move ends it.
TEST(Memo, undoesTypingOverASelectionInOneStep)
{
    Memo memo;
    for (int way = 0; way < 2; ++way) {
        memo.setBytes("abc,def\r\n");
        memo.setSelection(0, 1, 0, 6);
        for (const QString& typed : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral(" z")}) {
            if (way == 0) {
                test::typeText(&memo, typed);
            } else {
                QInputMethodEvent composed;
                composed.setCommitString(typed);
                QApplication::sendEvent(&memo, &composed);
            }
        }
        ASSERT_EQ(memo.bytes(), "axy zf\r\n") << way;
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo.bytes(), "abc,def\r\n") << way;
    }
    memo.setSelection(0, 1, 0, 3);
    test::typeText(&memo, QStringLiteral("x"));
    QTest::keyClick(&memo, Qt::Key_Left);
    test::typeText(&memo, QStringLiteral("y"));
    ASSERT_EQ(memo.bytes(), "ayx,def\r\n");
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.bytes(), "ax,def\r\n") << "a move ends the edit";
}

TEST(Memo, drawsInItsWidgetsFontWhateverItsUnit)
{
    Memo memo;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    memo.setFont(font);
    char family[64] = {};
    memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT),
                       static_cast<void*>(family));
    EXPECT_EQ(QString::fromUtf8(family), font.family());
    const long size = memo.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL,
                                         static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT));
    EXPECT_EQ(size, std::lround(QFontInfo(font).pointSizeF() * 100));
}

struct MenuEntry {
    QString text;
    bool enabled;
};

// The entries of the menu that the memo opens, after the one named `choose`
// has been chosen.
std::vector<MenuEntry> menuEntries(Memo& memo, const QString& choose)
{
    std::vector<MenuEntry> entries;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries.push_back({action->text().remove(QLatin1Char('&')), action->isEnabled()});
            if (entries.back().text == choose)
                action->trigger();
        }
        menu->close();
    });
    poll.start(10);
    QContextMenuEvent opening(QContextMenuEvent::Mouse, QPoint(5, 5), memo.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo.viewport(), &opening);
    return entries;
}

QStringList textsOf(const std::vector<MenuEntry>& entries)
{
    QStringList texts;
    for (const MenuEntry& entry : entries)
        texts << entry.text;
    return texts;
}

TEST(Memo, opensTheMenuOfATextAreaInTheDesktopsLanguage)
{
    QTranslator* const translator = translateQtTexts(*QCoreApplication::instance(), QLocale("fr_FR"));
    ASSERT_NE(translator, nullptr) << "no French texts for Qt";
    const QString selectAll = QString::fromUtf8("Tout sélectionner");
    const QStringList french = {"Annuler", QString::fromUtf8("Rétablir"), "Couper", "Copier", "Coller", "Supprimer",
                                selectAll};
    Memo memo;
    memo.setBytes("ab\r\n");
    const std::vector<MenuEntry> unselected = menuEntries(memo, selectAll);
    EXPECT_EQ(textsOf(unselected), french);
    EXPECT_EQ(memo.selectedText(), QStringLiteral("ab\n"));
    const std::vector<MenuEntry> selected = menuEntries(memo, QStringLiteral("Supprimer"));
    EXPECT_EQ(textsOf(selected), french);
    EXPECT_EQ(memo.bytes(), "");
    // Nothing to undo after a load, nothing to cut or delete without a selection.
    ASSERT_EQ(unselected.size(), 7u);
    ASSERT_EQ(selected.size(), 7u);
    for (const std::size_t entry : {0u, 2u, 5u}) {
        EXPECT_FALSE(unselected[entry].enabled) << entry;
        EXPECT_EQ(selected[entry].enabled, entry != 0) << entry;
    }
    EXPECT_TRUE(unselected[6].enabled);
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

class EnterKeys : public testing::TestWithParam<std::pair<Qt::Key, Qt::KeyboardModifiers>> {};

TEST_P(EnterKeys, addNoLine)
{
    Memo memo;
    memo.setBytes("ab");
    memo.setCursorPosition(0, 1);
    QTest::keyClick(&memo, GetParam().first, GetParam().second);
    EXPECT_EQ(memo.bytes(), "ab");
}

INSTANTIATE_TEST_SUITE_P(Memo, EnterKeys,
                         testing::Values(std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)},
                                         std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                         std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::AltModifier)},
                                         // The component's own line duplication.
                                         std::pair{Qt::Key_D, Qt::KeyboardModifiers(Qt::ControlModifier)}));

}  // namespace
}  // namespace eleves

namespace eleves {
namespace {

// As a plain text area: Insert does not switch to writing over the text, and
// Ctrl with the wheel scrolls, never zooms.
TEST(Memo, neverWritesOverTheTextNorZooms)
{
    Memo memo;
    memo.setBytes("abc\r\n");
    QTest::keyClick(&memo, Qt::Key_Insert);
    test::typeText(&memo, QStringLiteral("x"));
    EXPECT_EQ(memo.bytes(), "xabc\r\n");
    memo.resize(400, 200);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    const QPoint inside(50, 20);
    QWheelEvent wheel(inside, memo.mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &wheel);
    EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0);
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus})
        QTest::keyClick(&memo, key, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0);
}

// Under a dark palette the caret is drawn in the palette's text colour, so
// that it shows on the dark ground; and it follows a palette set later.
TEST(Memo, drawsItsCaretInThePalettesTextColour)
{
    Memo memo;
    memo.resize(300, 120);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    QPalette dark = memo.palette();
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    memo.setPalette(dark);
    memo.setBytes("ab\r\n");
    memo.setFocus();
    memo.activateWindow();
    EXPECT_EQ(memo.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE) & 0xFFFFFF, 0xECEEEE);
    // The caret, at the text's start, in the first columns of the first line.
    const QImage shot = memo.viewport()->grab().toImage();
    int light = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 12; ++y)
            light += qGray(shot.pixel(x, y)) > 128;
    EXPECT_GT(light, 3) << "no light caret on the dark ground";
}

// In a Windows-1252 view, a character that the save would write as "?" is "?"
// as soon as it is typed or pasted; in a UTF-8 view it stays.
TEST(Memo, showsWhatEntersItAsTheSaveWillWriteIt)
{
    Memo memo;
    memo.setBytes("L\xe9""a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QString::fromUtf16(u"\u0141\u00e9"));
    QApplication::clipboard()->setText(QString::fromUtf16(u"\u0100\u20ac"));
    memo.paste();
    EXPECT_EQ(memo.text(), QString::fromUtf16(u"L\u00e9a\n?\u00e9?\u20ac"));
    EXPECT_EQ(memo.bytes(), "L\xe9""a\r\n?\xe9?\x80");

    memo.setBytes("L\xc3\xa9""a\r\n");
    test::moveToEnd(&memo);
    test::typeText(&memo, QString::fromUtf16(u"\u0141"));
    memo.paste();
    EXPECT_EQ(memo.text(), QString::fromUtf16(u"L\u00e9a\n\u0141\u0100\u20ac"));
}

}  // namespace
}  // namespace eleves
