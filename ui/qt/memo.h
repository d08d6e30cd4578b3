// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QClipboard>

#include <string>
#include <string_view>

#include "ui/text_view_utf16.h"
#include "ui/text_view_utf8.h"

namespace eleves {

// A multi-line text area whose text is bytes. It shows them in the encoding that
// gives every byte back, and gives back the bytes of what it holds, the user's
// edits included, with CR LF between lines. Enter adds no line and Tab no tab.
// No wrapping, no margins; the form's font and colours. A text editing
// component holds the text as UTF-8, with LF between lines as any text area:
// it takes a million rows at once. It takes the keys that a plain text area
// takes, in the desktop's sequences, and no others; what enters it is shown as
// the save will write it.
class Memo : public QsciScintilla {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    // Replaces the whole text, with nothing to undo: one pass, however many
    // lines it holds.
    void setBytes(std::string_view bytes);
    std::string bytes() const;
    TextEncoding encoding() const { return encoding_; }

    // Puts `text` in the selection's place, with plain line breaks, as the
    // save will write it.
    void replaceSelection(const QString& text);
    // The same in place of the text from `start` to `end` (positions of the
    // component), where the selection is left as it was.
    void replaceRange(long start, long end, const QString& text);

public slots:
    // Pastes the clipboard's text as the save will write it.
    void paste() override;
    void pasteFrom(QClipboard::Mode mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Scrolls, never zooms, as an editable text area.
    void wheelEvent(QWheelEvent* event) override;
    // What is typed, composed or dropped goes in as the save will write it.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A click or the focus leaving ends the typing that one undo takes back.
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab moves the focus on, as in any form.
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    // The menu of any text area, in the desktop's language: the component's
    // own speaks English only.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void takeLooksFromWidget();
    // The plain text area's command for `event`, run; false when it has none.
    bool runPlainCommand(QKeyEvent* event);
    // Where a word move from `position` lands, forwards or back, by the word
    // boundaries of Qt's own text layout.
    long wordMove(long position, bool forward) const;
    void moveTo(long position, bool extend);
    void deleteTo(long position);
    // `text` as saving it in the area's encoding would give it back.
    QString asSaved(const QString& text) const;
    // `text` with plain line breaks, as saved, in the component's UTF-8.
    QByteArray shownAsSaved(QString text) const;

    void startTypingRun();
    void endTypingRun();

    TextEncoding encoding_ = TextEncoding::Windows1252;
    // Typing over a selection, which one undo takes back whole, is going on.
    bool typingRun_ = false;
};

}  // namespace eleves
