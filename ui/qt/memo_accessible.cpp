// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/memo_accessible.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "ui/qt/memo.h"

namespace eleves {

namespace {

constexpr long kUtf16Index = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

// The lines that Qt's rules of words, sentences and lines look at for a piece
// near an offset and for the one before or after it: the offset's line, the
// one before and the two after.
constexpr long kLinesBefore = 1;
constexpr long kLinesAfter = 2;

}  // namespace

MemoAccessible::MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText)
{
    toldCaret_ = memo->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    toldAnchor_ = memo->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
}

Memo* MemoAccessible::memo() const
{
    return static_cast<Memo*>(widget());
}

// Offsets from positions by line, however many lines. Made when first needed:
// Qt makes this object for the area's first event even where no one listens,
// and the component would keep the index up to date through every load (a
// fifth longer for a million rows). The index goes with the area's text (the
// area may be gone before this interface is).
void MemoAccessible::indexLines() const
{
    if (std::exchange(indexed_, true))
        return;
    memo()->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(kUtf16Index));
}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !memo()->isReadOnly();
    state.readOnly = memo()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

int MemoAccessible::offsetOf(long position) const
{
    indexLines();
    Memo* const area = memo();
    const long line = area->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long lineStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return static_cast<int>(
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), kUtf16Index) +
        area->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), position));
}

long MemoAccessible::positionOf(int offset) const
{
    indexLines();
    Memo* const area = memo();
    const int clamped = std::clamp(offset, 0, characterCount());
    const long line =
        area->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(clamped), kUtf16Index);
    const long lineStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineOffset =
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), kUtf16Index);
    const auto relative = [&](long units) {
        return area->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                                   units);
    };
    // Between the two halves of a character outside the basic plane there is
    // no position (the component answers with the text's start): the
    // character's own start stands for it.
    const long units = clamped - lineOffset;
    const long position = relative(units);
    return units == 0 || position > lineStart ? position : relative(units - 1);
}

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    const long anchor = memo()->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const long caret = memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    *startOffset = offsetOf(std::min(anchor, caret));
    *endOffset = offsetOf(std::max(anchor, caret));
}

int MemoAccessible::selectionCount() const
{
    return memo()->SendScintilla(QsciScintillaBase::SCI_GETANCHOR) !=
                   memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)
               ? 1
               : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    memo()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                          static_cast<unsigned long>(memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
    tellMoves(Told::SelectionFirst);
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    memo()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(positionOf(startOffset)),
                          positionOf(endOffset));
    // Up and Down go on from the caret's new column, as after a click.
    memo()->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
    tellMoves(Told::SelectionFirst);
}

int MemoAccessible::cursorPosition() const
{
    return offsetOf(memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void MemoAccessible::setCursorPosition(int position)
{
    memo()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(position)));
    memo()->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
    tellMoves(Told::SelectionFirst);
}

QString MemoAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Value ? memo()->text() : QAccessibleWidget::text(kind);
}

// Between the two offsets, in whichever order they come.
QString MemoAccessible::text(int startOffset, int endOffset) const
{
    return textBetween(positionOf(std::min(startOffset, endOffset)), positionOf(std::max(startOffset, endOffset)));
}

QString MemoAccessible::textBetween(long start, long end) const
{
    if (end == start)
        return {};
    QByteArray bytes(static_cast<qsizetype>(end - start) + 1, '\0');
    memo()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    return QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(end - start));
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const
{
    return pieceNear(offset, boundary, -1, startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                        int* endOffset) const
{
    return pieceNear(offset, boundary, 1, startOffset, endOffset);
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                     int* endOffset) const
{
    return pieceNear(offset, boundary, 0, startOffset, endOffset);
}

// The plain text area's own rule (Qt's, on its document's cursor), on a
// document of the few lines around the offset: any text the area holds is
// answered about at once.
QString MemoAccessible::pieceNear(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                                  int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (!isInText(offset))
        return {};
    offset = offsetOf(positionOf(offset));
    if (boundary == QAccessible::NoBoundary) {
        if (step < 0)
            return {};
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    Memo* const area = memo();
    const long line =
        area->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset), kUtf16Index);
    const long lastLine = area->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long first = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, std::max(line - kLinesBefore, 0L));
    const long last = area->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, std::min(line + kLinesAfter, lastLine));
    const int around = offsetOf(first);
    QTextDocument document;
    document.setPlainText(text(around, offsetOf(last)));
    QTextCursor cursor(&document);
    cursor.setPosition(offset - around);
    QPair<int, int> piece = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
    if (step != 0) {
        const int next = step < 0 ? piece.first - 1 : piece.second;
        if (next < 0 || next > document.characterCount() - 1)
            return {};
        cursor.setPosition(next);
        piece = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
    }
    // The piece before may begin between the two halves of a character
    // outside the basic plane: it is the whole character.
    *startOffset = offsetOf(positionOf(around + piece.first));
    *endOffset = around + piece.second;
    return text(*startOffset, *endOffset);
}

int MemoAccessible::characterCount() const
{
    indexLines();
    Memo* const area = memo();
    const long length = area->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long lastLine = area->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long lastStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine);
    return static_cast<int>(
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(lastLine), kUtf16Index) +
        area->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lastStart), length));
}

// The end of the text has a place too, where the caret stands after the last
// character.
QRect MemoAccessible::characterRect(int offset) const
{
    if (!isInText(offset))
        return {};
    Memo* const area = memo();
    const long position = positionOf(offset);
    const long next = area->SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
    const int left = static_cast<int>(area->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    const int top = static_cast<int>(area->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    const long line = area->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const int height = static_cast<int>(area->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    // A line break, or the text's end, is as wide as a blank.
    const bool sameLine = next > position && area->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, next) == line &&
                          area->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(position)) != '\n';
    const int width = sameLine ? static_cast<int>(area->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, next)) - left
                               : static_cast<int>(area->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                                      static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT), " "));
    return QRect(area->viewport()->mapToGlobal(QPoint(left, top)), QSize(std::max(width, 1), height));
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = memo()->viewport()->mapFromGlobal(point);
    const long position =
        memo()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(local.x()),
                              static_cast<long>(local.y()));
    return position < 0 ? -1 : offsetOf(position);
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    memo()->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE, static_cast<unsigned long>(positionOf(endIndex)),
                          positionOf(startIndex));
}

// One run of the same look over the whole text: the area draws all of it alike.
QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const bool inText = isInText(offset);
    *startOffset = inText ? 0 : -1;
    *endOffset = inText ? characterCount() : -1;
    return {};
}

void MemoAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void MemoAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (memo()->isReadOnly() || !isInText(startOffset) || !isInText(endOffset))
        return;
    memo()->replaceRange(positionOf(std::min(startOffset, endOffset)), positionOf(std::max(startOffset, endOffset)), text);
    tellInsertion();
    tellMoves(Told::CaretFirst);
}

// In a plain text area's order: a key's move tells the caret, then the
// selection; a selection set through this interface, the other way round.
void MemoAccessible::tellMoves(Told first)
{
    Memo* const area = memo();
    const long caret = area->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long anchor = area->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    const bool selected = caret != anchor;
    const bool wasSelected = toldCaret_ != toldAnchor_;
    const bool selectionChanged = selected != wasSelected || (selected && (caret != toldCaret_ || anchor != toldAnchor_));
    const bool caretMoved = caret != toldCaret_;
    toldCaret_ = caret;
    toldAnchor_ = anchor;
    const auto tellSelection = [&] {
        QAccessibleTextSelectionEvent changed(area, offsetOf(anchor), offsetOf(caret));
        QAccessible::updateAccessibility(&changed);
    };
    if (selectionChanged && first == Told::SelectionFirst)
        tellSelection();
    if (caretMoved) {
        QAccessibleTextCursorEvent moved(area, offsetOf(caret));
        QAccessible::updateAccessibility(&moved);
    }
    if (selectionChanged && first == Told::CaretFirst)
        tellSelection();
}

void MemoAccessible::tellChangeToCome(long position, int modification, long length)
{
    tellInsertion();
    if (modification & QsciScintillaBase::SC_MOD_BEFOREINSERT) {
        insertedAt_ = position;
        insertedLength_ = length;
    } else if (modification & QsciScintillaBase::SC_MOD_BEFOREDELETE) {
        QAccessibleTextRemoveEvent removed(memo(), offsetOf(position), textBetween(position, position + length));
        QAccessible::updateAccessibility(&removed);
    }
}

void MemoAccessible::tellInsertion()
{
    if (insertedLength_ == 0)
        return;
    const long end = insertedAt_ + std::exchange(insertedLength_, 0);
    QAccessibleTextInsertEvent inserted(memo(), offsetOf(insertedAt_), textBetween(insertedAt_, end));
    QAccessible::updateAccessibility(&inserted);
}

MemoAccessible* listeningAccessible(Memo* memo)
{
    return QAccessible::isActive() ? dynamic_cast<MemoAccessible*>(QAccessible::queryAccessibleInterface(memo)) : nullptr;
}

void tellMemoChanges(Memo* memo)
{
    if (MemoAccessible* const accessible = listeningAccessible(memo)) {
        accessible->tellInsertion();
        accessible->tellMoves(MemoAccessible::Told::CaretFirst);
    }
}

}  // namespace eleves
