/*
 * Runs a Qt file dialog that is built anew for each call, so that only the chosen name lasts
 * between calls. execute sets the dialog up from settings_, proposes FileName and blocks, while an
 * event filter places the dialog as it is shown. An accepted choice replaces FileName, which
 * fileNameBytes encodes for the file system.
 */
#include "ui/file_dialog.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QScreen>

namespace eleves {

namespace {

// Moves a dialog, once it is laid out, to the centre of its owner's screen
// across and a third of the free height down, and puts the focus on its name.
class DialogPlacement : public QObject {
public:
    explicit DialogPlacement(QWidget* owner) : owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            place(static_cast<QWidget*>(watched));
        // False lets the dialog go on to handle its own show event.
        return false;
    }

private:
    void place(QWidget* dialog) const
    {
        const QScreen* screen = owner_ ? owner_->screen() : dialog->screen();
        const QRect monitor = screen->geometry();
        const QSize size = dialog->frameGeometry().size();
        // A 640 by 480 dialog on a 1920 by 1080 screen at 0,0 goes to 640,200.
        dialog->move(monitor.left() + (monitor.width() - size.width()) / 2,
                     monitor.top() + (monitor.height() - size.height()) / 3);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setFocus();
    }

    QWidget* owner_;
};

}  // namespace

FileDialog::FileDialog(Settings settings, QString fileName)
    : FileName(std::move(fileName)), settings_(std::move(settings))
{
}

bool FileDialog::execute(QWidget* owner)
{
    QFileDialog dialog(owner);
    // Qt's own widget dialog has the "fileNameEdit" child that place looks up.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(settings_.acceptMode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!settings_.nameFilter.isEmpty())
        dialog.setNameFilter(settings_.nameFilter);
    dialog.setDefaultSuffix(settings_.defaultSuffix);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // A local is enough: exec returns before the filter is destroyed.
    DialogPlacement placement(owner);
    dialog.installEventFilter(&placement);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

std::string FileDialog::fileNameBytes() const
{
    return QFile::encodeName(FileName).toStdString();
}

}  // namespace eleves
