// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include "ui/dialog_placement.h"
#include "ui/qt/window_frame.h"

namespace eleves {

namespace {

// Moves a dialog, once it is laid out, to the centre of its owner's screen
// across and a third of the free height down, and puts the focus on its name.
class DialogPlacement : public QObject {
public:
    explicit DialogPlacement(QWidget* owner) : owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // The place depends on the frame's height, known once it is framed.
            auto* dialog = static_cast<QWidget*>(watched);
            applyNowAndOnceFramed(*dialog, [this, dialog] { place(dialog); });
        }
        return false;
    }

private:
    void place(QWidget* dialog) const
    {
        const QScreen* screen = owner_ ? owner_->screen() : dialog->screen();
        const QRect monitor = screen->geometry();
        const QMargins frame = frameMarginsOf(*dialog);
        const QSize size = dialog->size().grownBy(frame);
        const ScreenPoint place =
            dialogPlace({monitor.left(), monitor.top(), monitor.width(), monitor.height()}, size.width(), size.height());
        const QPoint frameCorner(place.left, place.top);
        // The client area goes where the frame will leave it, so that the frame
        // is at its place as soon as the window manager puts it on.
        dialog->setGeometry(QRect(frameCorner + QPoint(frame.left(), frame.top()), dialog->size()));
        if (QLineEdit* name = fileNameField(dialog))
            name->setFocus();
    }

    // Until the window manager frames the dialog, its frame is taken to be like
    // its owner's.
    QMargins frameMarginsOf(const QWidget& dialog) const
    {
        const QWidget& framed = isFramed(dialog) || !owner_ ? dialog : *owner_;
        const QWindow* handle = framed.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }

    QWidget* owner_;
};

}  // namespace

QLineEdit* fileNameField(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

namespace {

QString qtText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FileDialog::FileDialog(QFileDialog::AcceptMode acceptMode, const DialogSettings& settings)
    : FileName(qtText(settings.firstFileName)), acceptMode_(acceptMode), settings_(settings)
{
}

FileDialog::~FileDialog() = default;

QFileDialog& FileDialog::dialogFor(QWidget* owner)
{
    if (dialog_ && dialog_->parentWidget() == owner)
        return *dialog_;
    dialog_ = std::make_unique<QFileDialog>(owner);
    dialog_->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog_->setAcceptMode(acceptMode_);
    dialog_->setFileMode(QFileDialog::AnyFile);
    if (!settings_.typePattern.empty())
        dialog_->setNameFilter(qtText(settings_.typeDescription) + QStringLiteral(" (") + qtText(settings_.typePattern) +
                               QLatin1Char(')'));
    dialog_->setDefaultSuffix(qtText(settings_.defaultExtension));
    dialog_->setWindowModality(Qt::ApplicationModal);
    placement_ = std::make_unique<DialogPlacement>(owner);
    dialog_->installEventFilter(placement_.get());
    return *dialog_;
}

bool FileDialog::execute(QWidget* owner)
{
    QFileDialog& dialog = dialogFor(owner);
    // Whatever was typed in a cancelled show goes: the proposal is FileName.
    dialog.selectFile(FileName);
    if (QLineEdit* name = fileNameField(&dialog); name && FileName.isEmpty())
        name->clear();
    const int outcome = dialog.exec();
    // The dialog is kept, and so is its name completion list, which would stay
    // over the window and take the next key.
    if (QLineEdit* name = fileNameField(&dialog); name && name->completer())
        name->completer()->popup()->hide();
    if (outcome != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

std::string FileDialog::fileNameBytes() const
{
    return QFile::encodeName(FileName).toStdString();
}

}  // namespace eleves
