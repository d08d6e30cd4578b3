// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/memo.h"

#include <Qsci/qscicommandset.h>

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTextLayout>
#include <QWheelEvent>

#include "ui/accessible_names.h"
#include "ui/qt/accessible_objects.h"
#include "ui/qt/memo_accessible.h"

namespace eleves {

namespace {

constexpr int kMargins = 5;
// The text's distance from the area's left edge, in pixels, as in other text areas.
constexpr long kTextIndent = 4;

// A plain text area's command that the component has as it is. Without
// wrapping, a line on the screen is a line of the text.
struct Command {
    QKeySequence::StandardKey key;
    int message;
};

constexpr Command kCommands[] = {
    {QKeySequence::MoveToNextChar, QsciScintillaBase::SCI_CHARRIGHT},
    {QKeySequence::MoveToPreviousChar, QsciScintillaBase::SCI_CHARLEFT},
    {QKeySequence::SelectNextChar, QsciScintillaBase::SCI_CHARRIGHTEXTEND},
    {QKeySequence::SelectPreviousChar, QsciScintillaBase::SCI_CHARLEFTEXTEND},
    {QKeySequence::MoveToNextLine, QsciScintillaBase::SCI_LINEDOWN},
    {QKeySequence::MoveToPreviousLine, QsciScintillaBase::SCI_LINEUP},
    {QKeySequence::SelectNextLine, QsciScintillaBase::SCI_LINEDOWNEXTEND},
    {QKeySequence::SelectPreviousLine, QsciScintillaBase::SCI_LINEUPEXTEND},
    {QKeySequence::MoveToStartOfLine, QsciScintillaBase::SCI_HOME},
    {QKeySequence::MoveToEndOfLine, QsciScintillaBase::SCI_LINEEND},
    {QKeySequence::SelectStartOfLine, QsciScintillaBase::SCI_HOMEEXTEND},
    {QKeySequence::SelectEndOfLine, QsciScintillaBase::SCI_LINEENDEXTEND},
    {QKeySequence::MoveToStartOfBlock, QsciScintillaBase::SCI_HOME},
    {QKeySequence::MoveToEndOfBlock, QsciScintillaBase::SCI_LINEEND},
    {QKeySequence::SelectStartOfBlock, QsciScintillaBase::SCI_HOMEEXTEND},
    {QKeySequence::SelectEndOfBlock, QsciScintillaBase::SCI_LINEENDEXTEND},
    {QKeySequence::MoveToStartOfDocument, QsciScintillaBase::SCI_DOCUMENTSTART},
    {QKeySequence::MoveToEndOfDocument, QsciScintillaBase::SCI_DOCUMENTEND},
    {QKeySequence::SelectStartOfDocument, QsciScintillaBase::SCI_DOCUMENTSTARTEXTEND},
    {QKeySequence::SelectEndOfDocument, QsciScintillaBase::SCI_DOCUMENTENDEXTEND},
    {QKeySequence::Copy, QsciScintillaBase::SCI_COPY},
    {QKeySequence::Cut, QsciScintillaBase::SCI_CUT},
    {QKeySequence::Undo, QsciScintillaBase::SCI_UNDO},
    {QKeySequence::Redo, QsciScintillaBase::SCI_REDO},
    {QKeySequence::Delete, QsciScintillaBase::SCI_CLEAR},
};

// Moves up or down that a plain text area does not make from its first or last
// line: there they change nothing, the selection included.
bool movesUp(const QKeyEvent* event)
{
    return event->matches(QKeySequence::MoveToPreviousLine) || event->matches(QKeySequence::MoveToPreviousPage) ||
           event->matches(QKeySequence::SelectPreviousPage);
}

bool movesDown(const QKeyEvent* event)
{
    return event->matches(QKeySequence::MoveToNextLine) || event->matches(QKeySequence::MoveToNextPage) ||
           event->matches(QKeySequence::SelectNextPage);
}

// A page move, as the lines that the area shows at once, one line move each.
struct PageMove {
    QKeySequence::StandardKey key;
    int lineMessage;
};

constexpr PageMove kPageMoves[] = {
    {QKeySequence::MoveToNextPage, QsciScintillaBase::SCI_LINEDOWN},
    {QKeySequence::MoveToPreviousPage, QsciScintillaBase::SCI_LINEUP},
    {QKeySequence::SelectNextPage, QsciScintillaBase::SCI_LINEDOWNEXTEND},
    {QKeySequence::SelectPreviousPage, QsciScintillaBase::SCI_LINEUPEXTEND},
};

// Where X11's Ctrl+Shift+Insert pastes from, as in any text area there: the
// text last selected; the clipboard for every other paste.
QClipboard::Mode pasteMode(const QKeyEvent* event)
{
    const bool fromSelection = QApplication::clipboard()->supportsSelection() && event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return fromSelection ? QClipboard::Selection : QClipboard::Clipboard;
}

bool typesText(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(event->modifiers() & chords) && !event->text().isEmpty() && event->text().at(0).isPrint();
}

}  // namespace

Memo::Memo(QWidget* parent) : QsciScintilla(parent)
{
    // Before anything tells assistive technology of this area (its name, just
    // below), so that the object made for it is ours.
    installAccessibility();
    // A document without a style byte for each byte of text: the rows are drawn
    // in one style, and would take twice their size. The text's settings that
    // follow are the document's.
    auto* const document = reinterpret_cast<void*>(
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE)));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    SendScintilla(SCI_SETVSCROLLBAR, 0UL);
    for (int margin = 0; margin < kMargins; ++margin)
        setMarginWidth(margin, 0);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, kTextIndent);
    // None of the component's own keys: those of a plain text area are taken
    // in keyPressEvent.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    SendScintilla(SCI_CLEARALLCMDKEYS);
    setAccessibleName(QString::fromStdU16String(std::u16string(kRowsAreaName)));
    // The component would tell assistive technology of each change to the
    // text itself, counting its characters from the text's start: a quarter of
    // a second a key at the end of a million rows, listened to or not. Changes
    // are told from here, by the line index, and only where someone listens.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int modification, const char*, int length) {
        if (MemoAccessible* const accessible = listeningAccessible(this)) {
            accessible->tellChangeToCome(position, modification, length);
            // An insertion is told once it is in, after the command that made it.
            QMetaObject::invokeMethod(this, [this] { tellMemoChanges(this); }, Qt::QueuedConnection);
        }
    });
    // The component tells of moves as it draws; a key's are told at once.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this] { tellMemoChanges(this); });
    // The component sets a font of its own; the memo has its form's.
    QWidget::setFont(QFont());
    takeLooksFromWidget();
}

void Memo::setBytes(std::string_view bytes)
{
    endTypingRun();
    tellMemoChanges(this);
    encoding_ = displayEncoding(bytes);
    // Assistive technology is told of a replacement as a removal, then an
    // insertion, each where there is text to tell of.
    const bool told = QAccessible::isActive();
    if (told && length() > 0) {
        QAccessibleTextRemoveEvent removed(this, 0, text());
        QAccessible::updateAccessibility(&removed);
    }
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // A replacement in pieces is told once, whole, at the end.
    const long toldChanges = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_CLEARALL);
    // Room for the whole text at once, rather than grown piece by piece.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8Length(bytes, encoding_)));
    forEachUtf8Piece(bytes, encoding_, [this](std::string_view piece) {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(piece.size()), piece.data());
    });
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(toldChanges));
    if (told && length() > 0) {
        QAccessibleTextInsertEvent inserted(this, 0, text());
        QAccessible::updateAccessibility(&inserted);
    }
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
}

std::string Memo::bytes() const
{
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    const auto* const text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return encodeUtf8Text({text, length}, encoding_);
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    if (!typesText(event))
        endTypingRun();
    // Tab reaches here only when there was no other control to move the focus to.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    if (runPlainCommand(event)) {
        event->accept();
        tellMemoChanges(this);
        return;
    }
    // Text goes in as the component types it, as the save will write it; any
    // other chord does nothing here, as in a plain text area, and is left to
    // the window.
    if (!typesText(event)) {
        event->ignore();
        return;
    }
    startTypingRun();
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), asSaved(event->text()), event->isAutoRepeat(),
                    static_cast<ushort>(event->count()));
    QsciScintilla::keyPressEvent(&typed);
    event->setAccepted(typed.isAccepted());
    tellMemoChanges(this);
}

bool Memo::runPlainCommand(QKeyEvent* event)
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
    if ((movesUp(event) && line == 0) || (movesDown(event) && line + 1 == SendScintilla(SCI_GETLINECOUNT)))
        return true;
    for (const Command& command : kCommands)
        if (event->matches(command.key)) {
            SendScintilla(static_cast<unsigned int>(command.message));
            return true;
        }
    for (const PageMove& move : kPageMoves)
        if (event->matches(move.key)) {
            const bool up = move.lineMessage == SCI_LINEUP || move.lineMessage == SCI_LINEUPEXTEND;
            const long room = up ? line : SendScintilla(SCI_GETLINECOUNT) - 1 - line;
            for (long lines = std::min(SendScintilla(SCI_LINESONSCREEN), room); lines > 0; --lines)
                SendScintilla(static_cast<unsigned int>(move.lineMessage));
            return true;
        }
    const bool selection = caret != SendScintilla(SCI_GETANCHOR);
    if (event->matches(QKeySequence::Paste))
        pasteFrom(pasteMode(event));
    // Backspace, with Shift or without, as any text area takes it.
    else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        SendScintilla(SCI_DELETEBACK);
    else if (event->matches(QKeySequence::SelectAll))
        SendScintilla(SCI_SETSEL, 0UL, SendScintilla(SCI_GETLENGTH));
    else if (event->matches(QKeySequence::MoveToNextWord) || event->matches(QKeySequence::MoveToPreviousWord))
        moveTo(wordMove(caret, event->matches(QKeySequence::MoveToNextWord)), false);
    else if (event->matches(QKeySequence::SelectNextWord) || event->matches(QKeySequence::SelectPreviousWord))
        moveTo(wordMove(caret, event->matches(QKeySequence::SelectNextWord)), true);
    else if (event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord))
        deleteTo(selection ? caret : wordMove(caret, event->matches(QKeySequence::DeleteEndOfWord)));
    // To the row's end, never over its line break: at the end, nothing (or the selection) goes.
    else if (event->matches(QKeySequence::DeleteEndOfLine))
        deleteTo(SendScintilla(SCI_GETLINEENDPOSITION, SendScintilla(SCI_LINEFROMPOSITION, caret)));
    else
        return false;
    return true;
}

long Memo::wordMove(long position, bool forward) const
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, position);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    // At a line's end a word move goes over the line break, as a character move.
    if (forward && position >= end)
        return SendScintilla(SCI_POSITIONAFTER, position);
    if (!forward && position <= start)
        return SendScintilla(SCI_POSITIONBEFORE, position);
    std::string bytes(static_cast<std::size_t>(end - start) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    const QString text = QString::fromUtf8(bytes.data(), end - start);
    const int index = static_cast<int>(QString::fromUtf8(bytes.data(), position - start).size());
    QTextLayout layout(text);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const int moved = forward ? layout.nextCursorPosition(index, QTextLayout::SkipWords)
                              : layout.previousCursorPosition(index, QTextLayout::SkipWords);
    return start + text.left(moved).toUtf8().size();
}

void Memo::moveTo(long position, bool extend)
{
    if (extend) {
        SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(position));
        SendScintilla(SCI_SCROLLCARET);
    } else {
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
    }
}

// Deletes from the selection's anchor, or the caret, to `position`.
void Memo::deleteTo(long position)
{
    SendScintilla(SCI_SETCURRENTPOS, static_cast<unsigned long>(position));
    if (SendScintilla(SCI_GETANCHOR) != position)
        SendScintilla(SCI_REPLACESEL, "");
}

QString Memo::asSaved(const QString& text) const
{
    return QString::fromStdU16String(eleves::asSaved(text.toStdU16String(), encoding_));
}

void Memo::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

void Memo::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() && !isReadOnly())
        replaceSelection(pasted);
}

// Typing over a selection, and the typing that follows it, is one edit that
// one undo takes back, as in a plain text area: the component would make the
// replaced selection an edit of its own.
void Memo::startTypingRun()
{
    if (SendScintilla(SCI_GETSELECTIONEMPTY) != 0)
        return;
    endTypingRun();
    SendScintilla(SCI_BEGINUNDOACTION);
    typingRun_ = true;
}

void Memo::endTypingRun()
{
    if (typingRun_)
        SendScintilla(SCI_ENDUNDOACTION);
    typingRun_ = false;
}

void Memo::replaceSelection(const QString& text)
{
    endTypingRun();
    SendScintilla(SCI_REPLACESEL, shownAsSaved(text).constData());
}

// As one edit, which one undo takes back; the selection moves with the text.
void Memo::replaceRange(long start, long end, const QString& text)
{
    endTypingRun();
    const QByteArray shown = shownAsSaved(text);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(shown.size()), shown.constData());
}

QByteArray Memo::shownAsSaved(QString text) const
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return asSaved(text).toUtf8();
}

void Memo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        startTypingRun();
    QInputMethodEvent shown(event->preeditString(), event->attributes());
    shown.setCommitString(asSaved(event->commitString()), event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&shown);
    event->setAccepted(shown.isAccepted());
}

void Memo::mousePressEvent(QMouseEvent* event)
{
    endTypingRun();
    QsciScintilla::mousePressEvent(event);
}

void Memo::focusOutEvent(QFocusEvent* event)
{
    endTypingRun();
    QsciScintilla::focusOutEvent(event);
}

void Memo::dropEvent(QDropEvent* event)
{
    endTypingRun();
    if (!event->mimeData()->hasText()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    QMimeData shownText;
    shownText.setText(asSaved(event->mimeData()->text()));
    QDropEvent shown(event->position(), event->possibleActions(), &shownText, event->buttons(), event->modifiers());
    shown.setDropAction(event->dropAction());
    QsciScintilla::dropEvent(&shown);
    event->setDropAction(shown.dropAction());
    event->setAccepted(shown.isAccepted());
}

void Memo::wheelEvent(QWheelEvent* event)
{
    QWheelEvent scroll(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(),
                       event->inverted());
    QsciScintilla::wheelEvent(&scroll);
    event->setAccepted(scroll.isAccepted());
}

void Memo::contextMenuEvent(QContextMenuEvent* event)
{
    endTypingRun();
    QMenu menu(this);
    const bool selection = SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
    const auto add = [&menu](const char* text, QKeySequence::StandardKey key, bool enabled, auto command) {
        // The texts of Qt's own text areas, which Qt translates.
        QAction* action = menu.addAction(QCoreApplication::translate("QWidgetTextControl", text), command);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, selection, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selection, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, SendScintilla(SCI_CANPASTE) != 0, [this] { paste(); });
    add("Delete", QKeySequence::Delete, selection, [this] { removeSelectedText(); });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, length() > 0, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

bool Memo::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void Memo::changeEvent(QEvent* event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        takeLooksFromWidget();
}

// The component draws in fonts sized in points: the widget's, which may be
// sized in pixels, at the size it has on this screen; and in the widget's
// colours, a dark palette's too, caret and selection included.
void Memo::takeLooksFromWidget()
{
    const QFont& widgetFont = font();
    const QByteArray family = widgetFont.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(STYLE_DEFAULT), family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(STYLE_DEFAULT),
                  static_cast<long>(QFontInfo(widgetFont).pointSizeF() * double{SC_FONT_SIZE_MULTIPLIER}));
    SendScintilla(SCI_STYLESETWEIGHT, static_cast<unsigned long>(STYLE_DEFAULT), static_cast<long>(widgetFont.weight()));
    SendScintilla(SCI_STYLESETITALIC, static_cast<unsigned long>(STYLE_DEFAULT), static_cast<long>(widgetFont.italic()));
    const QPalette& colours = palette();
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_DEFAULT), colours.color(QPalette::Text));
    SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT), colours.color(QPalette::Base));
    SendScintilla(SCI_STYLECLEARALL);
    SendScintilla(SCI_SETCARETFORE, colours.color(QPalette::Text));
    SendScintilla(SCI_SETSELFORE, 1UL, colours.color(QPalette::HighlightedText));
    SendScintilla(SCI_SETSELBACK, 1UL, colours.color(QPalette::Highlight));
}

}  // namespace eleves
