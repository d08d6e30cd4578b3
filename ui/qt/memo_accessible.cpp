// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/memo_accessible.h"

#include <algorithm>

#include "ui/qt/memo.h"

namespace eleves {

namespace {

constexpr long kUtf16Index = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

QAccessibleInterface* memoFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("eleves::Memo") && object && object->isWidgetType())
        return new MemoAccessible(static_cast<Memo*>(object));
    return nullptr;
}

}  // namespace

MemoAccessible::MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText)
{
    // Offsets from positions by line, however many lines; the index goes with
    // the area's text (the area may be gone before this interface is).
    memo->SendScintilla(QsciScintillaBase::SCI_ALLOCATELINECHARACTERINDEX, static_cast<unsigned long>(kUtf16Index));
}

Memo* MemoAccessible::memo() const
{
    return static_cast<Memo*>(widget());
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
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

int MemoAccessible::offsetOf(long position) const
{
    Memo* const area = memo();
    const long line = area->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position);
    const long lineStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return static_cast<int>(
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), kUtf16Index) +
        area->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), position));
}

long MemoAccessible::positionOf(int offset) const
{
    Memo* const area = memo();
    const int clamped = std::clamp(offset, 0, characterCount());
    const long line =
        area->SendScintilla(QsciScintillaBase::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(clamped), kUtf16Index);
    const long lineStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long lineOffset =
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), kUtf16Index);
    return area->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                               clamped - lineOffset);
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
    if (selectionIndex == 0)
        memo()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                              static_cast<unsigned long>(memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        memo()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(positionOf(startOffset)),
                              positionOf(endOffset));
}

int MemoAccessible::cursorPosition() const
{
    return offsetOf(memo()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void MemoAccessible::setCursorPosition(int position)
{
    memo()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(position)));
}

QString MemoAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Value ? memo()->text() : QAccessibleWidget::text(kind);
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    const long start = positionOf(startOffset);
    const long end = positionOf(endOffset);
    if (end <= start)
        return {};
    QByteArray bytes(static_cast<qsizetype>(end - start) + 1, '\0');
    memo()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    return QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(end - start));
}

int MemoAccessible::characterCount() const
{
    Memo* const area = memo();
    const long length = area->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long lastLine = area->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const long lastStart = area->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine);
    return static_cast<int>(
        area->SendScintilla(QsciScintillaBase::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(lastLine), kUtf16Index) +
        area->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lastStart), length));
}

QRect MemoAccessible::characterRect(int offset) const
{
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
QString MemoAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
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
    if (memo()->isReadOnly())
        return;
    setSelection(0, startOffset, endOffset);
    memo()->replaceSelection(text);
}

void installMemoAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(memoFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace eleves
