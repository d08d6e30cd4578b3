/*
 * Drives a file dialog from test code while the dialog's own exec blocks the caller.
 * confirmNextFileDialog is called first and returns at once; its timer fires inside exec's event
 * loop, and typeAndConfirm then fills in the name and presses Return.
 */
#include "ui/qt/dialog_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/qt/file_dialog.h"

namespace eleves {

bool typeAndConfirm(QFileDialog* dialog, const QString& name, const std::function<void()>& beforeEnter)
{
    dialog->activateWindow();
    QApplication::processEvents();
    QLineEdit* field = fileNameField(dialog);
    // Read before the text is set, to report where the dialog itself had put the focus.
    const bool focused = field->hasFocus();
    field->setText(name);
    if (beforeEnter)
        beforeEnter();
    QTest::keyClick(field, Qt::Key_Return);
    return focused;
}

void confirmNextFileDialog(const QString& name, std::chrono::steady_clock::time_point* confirmed)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, name, confirmed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped first, so that events run while typing cannot start a second confirmation.
        poll->stop();
        poll->deleteLater();
        typeAndConfirm(dialog, name, [confirmed] {
            if (confirmed)
                *confirmed = std::chrono::steady_clock::now();
        });
    });
    poll->start(0);
}

}  // namespace eleves
