#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

#include "ui/text_view.h"

namespace eleves {

// A multi-line text area whose text is bytes. It shows them in the encoding that
// gives every byte back, and gives back the bytes of what it holds, the user's
// edits included, with CR LF between lines. Enter adds no line and Tab no tab.
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    // Replaces the whole text: one pass, however many lines it holds.
    void setBytes(std::string_view bytes);
    std::string bytes() const;
    TextEncoding encoding() const { return encoding_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextEncoding encoding_ = TextEncoding::Windows1252;
};

}  // namespace eleves
