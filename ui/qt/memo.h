#pragma once

#include <Qsci/qsciscintilla.h>

#include <string>
#include <string_view>

#include "ui/text_view.h"

namespace eleves {

// A multi-line text area whose text is bytes. It shows them in the encoding that
// gives every byte back, and gives back the bytes of what it holds, the user's
// edits included, with CR LF between lines. Enter adds no line and Tab no tab.
// No wrapping, no margins; the form's font and colours. A text editing
// component holds the text as UTF-8: it takes a million rows at once.
class Memo : public QsciScintilla {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    // Replaces the whole text, with nothing to undo: one pass, however many
    // lines it holds.
    void setBytes(std::string_view bytes);
    std::string bytes() const;
    TextEncoding encoding() const { return encoding_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves the focus on, as in any form.
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    // The menu of any text area, in the desktop's language: the component's
    // own speaks English only.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void takeLooksFromWidget();

    TextEncoding encoding_ = TextEncoding::Windows1252;
};

}  // namespace eleves
