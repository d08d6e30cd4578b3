#include "ui/qt/memo.h"

#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace eleves {

namespace {

constexpr int kMargins = 5;
// The text's distance from the area's left edge, in pixels, as in other text areas.
constexpr long kTextIndent = 4;

}  // namespace

Memo::Memo(QWidget* parent) : QsciScintilla(parent)
{
    // A document without a style byte for each byte of text: the rows are drawn
    // in one style, and would take twice their size. The text's settings that
    // follow are the document's.
    auto* const document = reinterpret_cast<void*>(
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE)));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    setUtf8(true);
    setEolMode(EolWindows);
    setWrapMode(WrapNone);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    SendScintilla(SCI_SETVSCROLLBAR, 0UL);
    for (int margin = 0; margin < kMargins; ++margin)
        setMarginWidth(margin, 0);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, kTextIndent);
    // Bindings that would add a line without Enter.
    for (const QsciCommand::Command command : {QsciCommand::LineDuplicate, QsciCommand::SelectionDuplicate}) {
        QsciCommand* const binding = standardCommands()->find(command);
        binding->setKey(0);
        binding->setAlternateKey(0);
    }
    // The component sets a font of its own; the memo has its form's.
    QWidget::setFont(QFont());
    takeLooksFromWidget();
}

void Memo::setBytes(std::string_view bytes)
{
    encoding_ = displayEncoding(bytes);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // Each change told to assistive technology counts the characters before
    // it: a replacement in pieces is told once, whole, at the end.
    const long toldChanges = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_CLEARALL);
    // Room for the whole text at once, rather than grown piece by piece.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8Length(bytes, encoding_)));
    forEachUtf8Piece(bytes, encoding_, [this](std::string_view piece) {
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(piece.size()), piece.data());
    });
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(toldChanges));
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent replaced(this, 0, QString(), text());
        QAccessible::updateAccessibility(&replaced);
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
    // Tab reaches here only when there was no other control to move the focus to.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void Memo::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool selection = hasSelectedText();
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
// sized in pixels, at the size it has on this screen.
void Memo::takeLooksFromWidget()
{
    const QFont& widgetFont = font();
    const QByteArray family = widgetFont.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(STYLE_DEFAULT), family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(STYLE_DEFAULT),
                  static_cast<long>(QFontInfo(widgetFont).pointSizeF() * double{SC_FONT_SIZE_MULTIPLIER}));
    SendScintilla(SCI_STYLESETWEIGHT, static_cast<unsigned long>(STYLE_DEFAULT), static_cast<long>(widgetFont.weight()));
    SendScintilla(SCI_STYLESETITALIC, static_cast<unsigned long>(STYLE_DEFAULT), static_cast<long>(widgetFont.italic()));
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_DEFAULT), palette().color(QPalette::Text));
    SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT), palette().color(QPalette::Base));
    SendScintilla(SCI_STYLECLEARALL);
}

}  // namespace eleves
