// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <QAccessibleWidget>

namespace eleves {

class Memo;

// The rows area as assistive technology reads it: its text in UTF-16 offsets,
// as a plain text area gives them, with the caret, the selection, the place of
// each character on the screen (which a magnifier follows) and edits that go
// in as the save will write them. Made by Qt, through the factory that
// installMemoAccessibility installs.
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
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    Memo* memo() const;
    // A position of the component, in bytes, and the offset of UTF-16 code
    // units that it is for assistive technology.
    int offsetOf(long position) const;
    long positionOf(int offset) const;
};

// Lets Qt give a Memo's accessibility as MemoAccessible. Once is enough.
void installMemoAccessibility();

}  // namespace eleves
