#include "ui/memo.h"

#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>

namespace eleves {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::setBytes(std::string_view bytes)
{
    DecodedText shown = decodeForDisplay(bytes);
    encoding_ = shown.encoding;
    // The document takes CR LF as one line end.
    setPlainText(shown.text);
}

namespace {

// Whether the text area draws `character` as a line break: between blocks, or
// a line separator pasted into one. Each is a row's end in the student file.
bool isDrawnAsBreak(QChar character)
{
    return character == QChar::ParagraphSeparator || character == QChar::LineSeparator;
}

// The document's text with CR LF for each line break, in one pass:
// QString::replace takes seconds on a few hundred thousand lines.
QString withCrLfBetweenLines(const QString& raw)
{
    const qsizetype breaks = std::count_if(raw.begin(), raw.end(), isDrawnAsBreak);
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar* out = text.data();
    for (const QChar character : raw) {
        if (isDrawnAsBreak(character)) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        } else {
            *out++ = character;
        }
    }
    return text;
}

}  // namespace

std::string Memo::bytes() const
{
    // The raw text: the plain one would turn no-break spaces into spaces.
    return encodeText(withCrLfBetweenLines(document()->toRawText()), encoding_);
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
