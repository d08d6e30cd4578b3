#include "ui/memo.h"

#include <QKeyEvent>
#include <QTextDocument>

namespace eleves {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::setBytes(std::string_view bytes)
{
    ShownText shown = showBytes(bytes);
    view_ = shown.view;
    // The document takes CR LF as one line end.
    setPlainText(shown.text);
}

std::string Memo::bytes() const
{
    // The raw text: the plain one would turn no-break spaces into spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return bytesOf(text, view_);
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
