#include "ui/qt/memo.h"

#include <QKeyEvent>
#include <QTextDocument>

namespace eleves {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::setBytes(std::string_view bytes)
{
    encoding_ = displayEncoding(bytes);
    QString text(static_cast<qsizetype>(displayLength(bytes, encoding_)), Qt::Uninitialized);
    decodeInto(bytes, encoding_, {reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size())});
    // The document takes CR LF as one line end.
    setPlainText(text);
}

std::string Memo::bytes() const
{
    // The raw text, with a paragraph separator between lines: the plain one
    // would turn no-break spaces into spaces.
    const QString raw = document()->toRawText();
    return encodeText({reinterpret_cast<const char16_t*>(raw.utf16()), static_cast<std::size_t>(raw.size())}, encoding_);
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    // Tab reaches here only when there was no other control to move the focus to.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace eleves
