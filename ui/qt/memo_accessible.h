// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QAccessibleWidget>

namespace eleves {

class Memo;

// The rows area as assistive technology reads it, as a plain text area
// (QPlainTextEdit) gives it: its text in UTF-16 offsets, the words, sentences
// and lines around an offset, the caret and the selection with their events,
// the place of each character on the screen (which a magnifier follows), and
// edits that go in as the save will write them. A place outside the text is
// held to it when asked about, and an edit there changes nothing. Qt makes it
// through the factory that installAccessibility installs (accessible_objects.h).
class MemoAccessible : public QAccessibleWidget, public QAccessibleEditableTextInterface, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(Memo* memo);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text kind) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Tells assistive technology that the caret moved, or the selection
    // changed, since it was last told, as a plain text area tells it.
    enum class Told { CaretFirst, SelectionFirst };
    void tellMoves(Told first);
    // Tells of a change that the component is about to make to the text
    // (SC_MOD_BEFOREINSERT or SC_MOD_BEFOREDELETE, at a position, of a length
    // in bytes): a removal at once, while its text is there; an insertion
    // once its text is in (tellInsertion, or the next change told).
    void tellChangeToCome(long position, int modification, long length);
    void tellInsertion();

private:
    Memo* memo() const;
    // A position of the component, in bytes, and the offset of UTF-16 code
    // units that it is for assistive technology; an offset outside the text
    // is held to it.
    int offsetOf(long position) const;
    long positionOf(int offset) const;
    void indexLines() const;
    bool isInText(int offset) const { return offset >= 0 && offset <= characterCount(); }
    // The piece of `boundary` that holds `offset` (step 0), or the one
    // before (-1) or after (1) it; none for an offset outside the text.
    QString pieceNear(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                      int* endOffset) const;
    // The text between two positions of the component.
    QString textBetween(long start, long end) const;
    // Where the caret and the anchor stood when assistive technology was last told.
    long toldCaret_ = 0;
    long toldAnchor_ = 0;
    // The insertion still to tell, where it is in the component's text; none while empty.
    long insertedAt_ = 0;
    long insertedLength_ = 0;
    mutable bool indexed_ = false;
};

// `memo`'s object for assistive technology, where it listens; none otherwise.
MemoAccessible* listeningAccessible(Memo* memo);

// Tells assistive technology of what is still to tell of `memo`: the text it
// was given last, its caret and its selection. Nothing when none listens.
void tellMemoChanges(Memo* memo);

}  // namespace eleves
