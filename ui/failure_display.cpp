/*
 * Shows a failure in a modal message box: failureText ends the message as a sentence, and
 * showFailure then blocks until the box is closed.
 */
#include "ui/failure_display.h"

#include <QApplication>
#include <QMessageBox>

namespace eleves {

std::string failureText(std::string_view message)
{
    std::string text(message);
    // The cast matters where char is signed: a final "é" ends in byte 0xA9, which would compare as
    // negative and get no stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text.push_back('.');
    return text;
}

void showFailure(QWidget* sender, std::string_view message)
{
    const std::string text = failureText(message);
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
                    sender ? sender->window() : nullptr);
    // A file name is shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace eleves
