// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The rows area's object for assistive technology, asked every question at
// every offset, against a QPlainTextEdit holding the same text: whether
// accessibility came on before the window was made or after it was shown, the
// object is ours, nothing crashes, and it answers as the plain text area does.
// Where the plain text area's own answer rests on a place outside its text
// (Qt warns that a position is out of range, and answers from wherever its
// caret is), ours is the sound one: nothing there, or the place held to the text.
// Run with an accessibility bus (tests/ui/qt/with_atspi.sh).

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/qt/accessibility_bus.h"
#include "tests/ui/qt/keyboard.h"
#include "tests/ui/qt/qt_printing.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/memo_accessible.h"
#include "ui/qt/show_request.h"

namespace eleves {
namespace {

enum class AccessibilityOn { BeforeTheWindowIsMade, AfterTheWindowIsShown };

std::string describe(AccessibilityOn on)
{
    return on == AccessibilityOn::BeforeTheWindowIsMade ? "BeforeTheWindowIsMade" : "AfterTheWindowIsShown";
}

// Rows with accents, punctuation that ends sentences, an empty row, a
// character outside the basic plane, a combining accent and no final break.
const std::string kUtf8Rows = "2401,6A,Martin,L\xc3\xa9" "a,lea.martin,K7P2Q9XA,\r\n"
                              "\r\n"
                              "Mme. No\xc3\xa9! Oui? x\xf0\x9f\x98\x80y E\xcc\x81lise,,\r\n"
                              "1,TEST,TAVIRO,NALU,,,\r\n"
                              "2,TEST";
// The same shape in Windows-1252, shown as such.
const std::string kWindows1252Rows = "2401,6A,Lef\xe8vre,No\xe9,noe.lefevre,M3D8F1ZB,\r\n"
                                     "\r\n"
                                     "\xab Z\xf4" "e \xbb. Fin.\r\n"
                                     "1,TEST,TAVIRO,NALU,,,\r\n";

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

// Where the rows area takes an offset to stand: held to the text, and between
// the two halves of a character outside the basic plane, at its start.
int heldToTheText(const QString& text, int offset)
{
    const int held = std::clamp(offset, 0, static_cast<int>(text.size()));
    return held < text.size() && text.at(held).isLowSurrogate() ? held - 1 : held;
}

// Whether Qt warned, while `ask` ran, that a text position was out of range.
template <typename Ask>
bool warnsOutOfRange(Ask&& ask)
{
    static bool warned;
    warned = false;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        warned = warned || message.contains(QLatin1String("out of range"));
    });
    ask();
    qInstallMessageHandler(previous);
    return warned;
}

struct Piece {
    QString text;
    int start;
    int end;

    bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* out)
{
    *out << '"' << piece.text.toStdString() << "\" " << piece.start << ".." << piece.end;
}

enum class Around { Before, At, After };

Piece pieceOf(QAccessibleTextInterface* text, Around around, int offset, QAccessible::TextBoundaryType boundary)
{
    Piece piece{{}, -7, -7};
    switch (around) {
    case Around::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Around::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Around::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

class MemoAccessibleObject : public testing::TestWithParam<AccessibilityOn> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::accessibilityIsOn()) << "no accessibility bus: run under tests/ui/qt/with_atspi.sh";
        const bool later = GetParam() == AccessibilityOn::AfterTheWindowIsShown;
        if (later)
            QAccessible::setActive(false);
        form.emplace();
        showMainWindow(*form, ShowRequest::Normal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*form, 30000));
        if (later)
            QAccessible::setActive(true);
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    void TearDown() override { QAccessible::setActive(true); }

    QAccessibleInterface* rows() { return QAccessible::queryAccessibleInterface(form->Memo2); }
    QAccessibleTextInterface* rowsText() { return rows()->textInterface(); }
    QAccessibleTextInterface* plainText() { return QAccessible::queryAccessibleInterface(&plain)->textInterface(); }

    // Both areas with `bytes` as the rows area shows them, the same selection in each.
    void holdBoth(const std::string& bytes, int anchor = 0, int caret = 0)
    {
        form->Memo2->setBytes(bytes);
        plain.setPlainText(form->Memo2->text());
        rowsText()->setSelection(0, anchor, caret);
        plainText()->setSelection(0, anchor, caret);
        if (anchor == caret) {
            rowsText()->setCursorPosition(caret);
            plainText()->setCursorPosition(caret);
        }
    }

    std::optional<TForm1> form;
    QPlainTextEdit plain;
};

TEST_P(MemoAccessibleObject, isTheRowsAreasOwnWhateverWhenAccessibilityCameOn)
{
    QAccessibleInterface* asked = rows();
    ASSERT_NE(asked, nullptr);
    EXPECT_NE(dynamic_cast<MemoAccessible*>(asked), nullptr) << "another object answers for the rows area";
    // The same object reached from the window, as a screen reader walks to it.
    std::vector<QAccessibleInterface*> reached{QAccessible::queryAccessibleInterface(&*form)};
    for (std::size_t next = 0; next < reached.size(); ++next)
        for (int child = 0; child < reached[next]->childCount(); ++child)
            reached.push_back(reached[next]->child(child));
    EXPECT_NE(std::find(reached.begin(), reached.end(), asked), reached.end());
}

TEST_P(MemoAccessibleObject, theWindowIsAFrame)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&*form)->role(), QAccessible::Window);
}

TEST_P(MemoAccessibleObject, givesTheTextOfAnyRangeAsAPlainTextAreaDoes)
{
    for (const std::string& bytes : {kUtf8Rows, kWindows1252Rows}) {
        holdBoth(bytes);
        const int count = plainText()->characterCount();
        const QString all = plain.toPlainText();
        ASSERT_EQ(rowsText()->characterCount(), count);
        for (int start = -2; start <= count + 2; ++start)
            for (int end = -2; end <= count + 2; ++end) {
                const QString expected = plainText()->text(heldToTheText(all, start), heldToTheText(all, end));
                ASSERT_EQ(rowsText()->text(start, end).toStdString(), expected.toStdString()) << start << ".." << end;
            }
        EXPECT_EQ(rows()->text(QAccessible::Value), plain.toPlainText());
    }
}

TEST_P(MemoAccessibleObject, givesTheTextBeforeAtAndAfterAnyOffsetAsAPlainTextAreaDoes)
{
    for (const std::string& bytes : {kUtf8Rows, kWindows1252Rows}) {
        holdBoth(bytes, 5, 5);
        const int count = plainText()->characterCount();
        const QString all = plain.toPlainText();
        for (int offset = -2; offset <= count + 2; ++offset)
            for (const QAccessible::TextBoundaryType boundary : kBoundaries)
                for (const Around around : {Around::Before, Around::At, Around::After}) {
                    // Outside the text the plain area warns; within a character, it is its start.
                    const int asked = offset < 0 || offset > count ? offset : heldToTheText(all, offset);
                    Piece expected;
                    if (warnsOutOfRange([&] { expected = pieceOf(plainText(), around, asked, boundary); })) {
                        expected = {{}, -1, -1};
                    } else if (expected.start >= 0 && heldToTheText(all, expected.start) != expected.start) {
                        // The character before one outside the basic plane is all of it.
                        expected.start = heldToTheText(all, expected.start);
                        expected.text = all.mid(expected.start, expected.end - expected.start);
                    }
                    ASSERT_EQ(pieceOf(rowsText(), around, offset, boundary), expected)
                        << "offset " << offset << ", boundary " << boundary << ", " << static_cast<int>(around);
                }
    }
}

TEST_P(MemoAccessibleObject, movesTheCaretAndTheSelectionAsAPlainTextAreaDoes)
{
    holdBoth(kUtf8Rows);
    const int count = plainText()->characterCount();
    const QString all = plain.toPlainText();
    for (int caret = -2; caret <= count + 2; ++caret) {
        rowsText()->setCursorPosition(caret);
        EXPECT_EQ(rowsText()->cursorPosition(), heldToTheText(all, caret)) << caret;
        EXPECT_EQ(rowsText()->selectionCount(), 0) << caret;
    }
    for (int anchor = -1; anchor <= count + 1; anchor += 3)
        for (int caret = -1; caret <= count + 1; caret += 2) {
            rowsText()->setSelection(0, anchor, caret);
            plainText()->setSelection(0, heldToTheText(all, anchor), heldToTheText(all, caret));
            int start = -7, end = -7, plainStart = -7, plainEnd = -7;
            rowsText()->selection(0, &start, &end);
            plainText()->selection(0, &plainStart, &plainEnd);
            EXPECT_EQ(std::pair(start, end), std::pair(plainStart, plainEnd)) << anchor << ".." << caret;
            EXPECT_EQ(rowsText()->selectionCount(), plainText()->selectionCount()) << anchor << ".." << caret;
            EXPECT_EQ(rowsText()->cursorPosition(), plainText()->cursorPosition()) << anchor << ".." << caret;
            rowsText()->selection(1, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(0, 0));
        }
    rowsText()->setSelection(1, 2, 9);
    EXPECT_EQ(rowsText()->selectionCount(), 0) << "only one selection";
    rowsText()->addSelection(2, 9);
    rowsText()->removeSelection(1);
    EXPECT_EQ(rowsText()->selectionCount(), 1);
    rowsText()->removeSelection(0);
    EXPECT_EQ(rowsText()->selectionCount(), 0);
    EXPECT_EQ(rowsText()->cursorPosition(), 9);
}

// A magnifier follows the caret by each character's place: each its own,
// moving right along a row, rows below rows; the end of the text has one too.
TEST_P(MemoAccessibleObject, givesEachCharacterAPlaceOfItsOwn)
{
    holdBoth(kUtf8Rows);
    const QString text = plain.toPlainText();
    const int count = static_cast<int>(text.size());
    const int left = rowsText()->characterRect(0).left();
    // From one character as a reader sees it (a letter with its accents, a
    // character outside the basic plane) to the next.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QRect previous;
    for (int offset = 0; offset >= 0; offset = static_cast<int>(characters.toNextBoundary())) {
        const QRect place = rowsText()->characterRect(offset);
        ASSERT_FALSE(place.isEmpty()) << offset;
        if (offset > 0 && text.at(offset - 1) == QLatin1Char('\n')) {
            EXPECT_GT(place.top(), previous.top()) << offset;
            EXPECT_EQ(place.left(), left) << offset;
        } else if (offset > 0) {
            EXPECT_GT(place.left(), previous.left()) << offset;
            EXPECT_EQ(place.top(), previous.top()) << offset;
        }
        if (offset < count && text.at(offset) != QLatin1Char('\n')) {
            EXPECT_EQ(rowsText()->offsetAtPoint(place.center()), offset) << offset;
        }
        previous = place;
    }
    for (const int outside : {-2, -1, count + 1, count + 2})
        EXPECT_TRUE(rowsText()->characterRect(outside).isEmpty()) << outside;
    int start = -7, end = -7;
    for (int offset = -2; offset <= count + 2; ++offset) {
        rowsText()->attributes(offset, &start, &end);
        EXPECT_TRUE((start <= std::max(offset, 0) && std::min(offset, count) <= end) || (start == -1 && end == -1))
            << offset;
    }
}

// An edit through the interface does what it does in a plain text area, at
// any place in the text; at a place outside it, nothing.
TEST_P(MemoAccessibleObject, editsAsAPlainTextAreaDoes)
{
    holdBoth(kWindows1252Rows);
    const int count = plainText()->characterCount();
    QAccessibleEditableTextInterface* const rowsEdit = rows()->editableTextInterface();
    ASSERT_NE(rowsEdit, nullptr);
    QAccessibleEditableTextInterface* const plainEdit = QAccessible::queryAccessibleInterface(&plain)->editableTextInterface();
    for (int start = -1; start <= count + 1; ++start)
        for (int end = start - 2; end <= start + 3; ++end) {
            for (int edit = 0; edit < 3; ++edit) {
                holdBoth(kWindows1252Rows, 4, 4);
                const QString before = plain.toPlainText();
                const bool inside = start >= 0 && start <= count && (edit == 0 || (end >= 0 && end <= count));
                const auto apply = [&](QAccessibleEditableTextInterface* on) {
                    if (edit == 0)
                        on->insertText(start, QString::fromUtf8("x\xc3\xa9"));
                    else if (edit == 1)
                        on->deleteText(start, end);
                    else
                        on->replaceText(start, end, QStringLiteral("yz"));
                };
                apply(rowsEdit);
                if (inside)
                    apply(plainEdit);
                const QString expected = inside ? plain.toPlainText() : before;
                EXPECT_EQ(form->Memo2->text().toStdString(), expected.toStdString()) << "edit " << edit << " at " << start << ".." << end;
            }
        }
}

// What goes in through the interface goes in as the save will write it.
TEST_P(MemoAccessibleObject, editsAreShownAsTheSaveWillWriteThem)
{
    holdBoth(kWindows1252Rows);
    QAccessibleEditableTextInterface* const edit = rows()->editableTextInterface();
    edit->insertText(0, QString::fromUtf8("\xc5\x81\xce\xa9\xc3\xa9"));
    EXPECT_EQ(form->Memo2->text().left(3), QString::fromUtf8("??\xc3\xa9"));
    EXPECT_EQ(form->Memo2->bytes().substr(0, 3), "??\xe9");
    edit->replaceText(0, 3, QString::fromUtf8("\xe2\x82\xac\r\n"));
    EXPECT_EQ(form->Memo2->bytes().substr(0, 3), "\x80\r\n");
}

// Up and Down keep the column that the caret was put in through the interface.
TEST_P(MemoAccessibleObject, aCaretPutThroughTheInterfaceKeepsItsColumn)
{
    // Digits, as wide as each other: the caret keeps its place across.
    holdBoth("123456\r\n789012\r\n345678\r\n");
    form->activateWindow();
    form->Memo2->setFocus();
    rowsText()->setCursorPosition(4);
    QTest::keyClick(form->Memo2, Qt::Key_Down);
    EXPECT_EQ(rowsText()->cursorPosition(), 11);
    rowsText()->setSelection(0, 8, 10);
    QTest::keyClick(form->Memo2, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(rowsText()->cursorPosition(), 17);
}

// What assistive technology is told of the caret and the selection, in order:
// for the rows area, what a plain text area tells for the same moves.
struct Told {
    QAccessible::Event type;
    int first;
    int second;

    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out)
{
    *out << "event " << told.type << " " << told.first << ".." << told.second;
}

std::vector<Told>& toldMoves()
{
    static std::vector<Told> told;
    return told;
}

TEST_P(MemoAccessibleObject, tellsEachMoveOfTheCaretAndTheSelectionAsAPlainTextAreaDoes)
{
    std::vector<Told> inRows;
    for (QWidget* area : {static_cast<QWidget*>(form->Memo2), static_cast<QWidget*>(&plain)}) {
        holdBoth("abc,def\r\nghi\r\n", 2, 2);
        area->activateWindow();
        area->setFocus();
        toldMoves().clear();
        static QObject* watched;
        watched = area;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->object() != watched)
                return;
            if (event->type() == QAccessible::TextCaretMoved)
                toldMoves().push_back({event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0});
            if (event->type() == QAccessible::TextSelectionChanged) {
                const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
                toldMoves().push_back({event->type(), selection->selectionStart(), selection->selectionEnd()});
            }
        });
        for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier},
                 {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_End, Qt::NoModifier}, {Qt::Key_Home, Qt::ShiftModifier}})
            QTest::keyClick(area, key, modifiers);
        QAccessibleTextInterface* const text = QAccessible::queryAccessibleInterface(area)->textInterface();
        text->setSelection(0, 1, 5);
        text->setCursorPosition(7);
        QCoreApplication::processEvents();
        QAccessible::installUpdateHandler(nullptr);
        if (area == form->Memo2)
            inRows = toldMoves();
    }
    EXPECT_EQ(inRows, toldMoves());
}

// Each edit told to assistive technology, as it tells a plain text area's:
// a client that applies what it is told to the text it read first has the
// text the area holds, after every kind of edit, in UTF-16 offsets.
QString& followedText()
{
    static QString text;
    return text;
}

TEST_P(MemoAccessibleObject, tellsEveryEditSoThatAClientCanFollowTheText)
{
    Memo* const memo = form->Memo2;
    holdBoth(kUtf8Rows);
    memo->activateWindow();
    memo->setFocus();
    followedText() = memo->text();
    static QObject* watched;
    watched = memo;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->object() != watched)
            return;
        QString& text = followedText();
        if (event->type() == QAccessible::TextInserted) {
            const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            text.insert(inserted->changePosition(), inserted->textInserted());
        } else if (event->type() == QAccessible::TextRemoved) {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            EXPECT_EQ(text.mid(removed->changePosition(), removed->textRemoved().size()).toStdString(),
                      removed->textRemoved().toStdString());
            text.remove(removed->changePosition(), removed->textRemoved().size());
        } else if (event->type() == QAccessible::TextUpdated) {
            const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            text.replace(updated->changePosition(), updated->textRemoved().size(), updated->textInserted());
        }
    });
    QAccessibleEditableTextInterface* const edit = rows()->editableTextInterface();
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"typing at the end", [&] { QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier); test::typeText(memo, QString::fromUtf8("\xc3\xa9x")); }},
        {"typing after a character outside the basic plane", [&] {
             rowsText()->setCursorPosition(59);
             test::typeText(memo, QStringLiteral("z"));
         }},
        {"backspace", [&] { QTest::keyClick(memo, Qt::Key_Backspace); }},
        {"delete", [&] { rowsText()->setCursorPosition(3); QTest::keyClick(memo, Qt::Key_Delete); }},
        {"typing over a selection across rows", [&] { rowsText()->setSelection(0, 30, 45); test::typeText(memo, QStringLiteral("q")); }},
        {"undo", [&] { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"paste over a selection", [&] {
             QApplication::clipboard()->setText(QStringLiteral("a\nb"));
             rowsText()->setSelection(0, 2, 6);
             QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cut", [&] { rowsText()->setSelection(0, 10, 20); QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier); }},
        {"an insertion through the interface", [&] { edit->insertText(4, QStringLiteral("ins")); }},
        {"a replacement through the interface", [&] { edit->replaceText(1, 8, QStringLiteral("rep")); }},
        {"a removal through the interface", [&] { edit->deleteText(0, 2); }},
    };
    for (const auto& [what, made] : edits) {
        made();
        QCoreApplication::processEvents();
        EXPECT_EQ(followedText().toStdString(), memo->text().toStdString()) << what;
        followedText() = memo->text();
    }
    QAccessible::installUpdateHandler(nullptr);
}

// The actions a plain text area has, and the window's other questions.
TEST_P(MemoAccessibleObject, offersThePlainTextAreasActions)
{
    QAccessibleActionInterface* const actions = rows()->actionInterface();
    QAccessibleActionInterface* const plainActions = QAccessible::queryAccessibleInterface(&plain)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_NE(plainActions, nullptr);
    EXPECT_EQ(actions->actionNames(), plainActions->actionNames());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*form, 30000));
    form->Memo2->clearFocus();
    ASSERT_FALSE(form->Memo2->hasFocus());
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(form->Memo2->hasFocus());
    EXPECT_TRUE(rows()->state().editable);
    EXPECT_TRUE(rows()->state().multiLine);
    EXPECT_EQ(rows()->role(), QAccessible::EditableText);
    EXPECT_FALSE(rows()->rect().isEmpty());
    for (int child = 0; child < rows()->childCount(); ++child)
        EXPECT_NE(rows()->child(child), nullptr) << child;
    EXPECT_EQ(rows()->child(rows()->childCount()), nullptr);
    EXPECT_EQ(rows()->child(-1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WhenAccessibilityComesOn, MemoAccessibleObject,
                         testing::Values(AccessibilityOn::BeforeTheWindowIsMade, AccessibilityOn::AfterTheWindowIsShown),
                         [](const testing::TestParamInfo<AccessibilityOn>& on) { return describe(on.param); });

}  // namespace
}  // namespace eleves
