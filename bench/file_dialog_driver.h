#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <chrono>

// Answers the next file dialog that opens with `name`, as a user typing it and
// pressing Enter would, and notes when it was confirmed. For programs that drive
// the window without a person: benchmarks and screenshots.
inline void confirmNextFileDialog(const QString& name, std::chrono::steady_clock::time_point* confirmed = nullptr)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, name, confirmed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        dialog->activateWindow();
        QApplication::processEvents();
        field->setText(name);
        if (confirmed)
            *confirmed = std::chrono::steady_clock::now();
        QTest::keyClick(field, Qt::Key_Return);
    });
    poll->start(0);
}
