// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The window as assistive technology meets it, through Qt's own accessibility
// interfaces, on a desktop with a window manager and an accessibility bus
// listening (tests/ui/qt/with_openbox.sh, tests/ui/qt/with_atspi.sh):
// the rows area's name, text, caret and the place of each character, what a
// load tells, and the focus given back after each dialog and box.

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/ui/qt/accessibility_bus.h"
#include "tests/ui/qt/modal.h"
#include "ui/qt/Unit1.h"
#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/show_request.h"

namespace {

using eleves::test::onModal;

const std::string kExport = "U1;101;6A;Eleve;Zo\xe9;L\xe9vy;;;0751;zoe.levy;AB12;2024;\r\n"
                            "U2;102;6B;Eleve;Ana;Roy;;;0751;ana.roy;CD34;2024;\r\n";

// The events told to assistive technology while a test runs.
struct ToldEvent {
    QAccessible::Event type;
    QObject* object;
};

std::vector<ToldEvent>& told()
{
    static std::vector<ToldEvent> events;
    return events;
}

class Accessibility : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eleves::test::accessibilityIsOn()) << "no accessibility bus: run under tests/ui/qt/with_atspi.sh";
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            told().push_back({event->type(), event->object()});
        });
        eleves::showMainWindow(form, eleves::ShowRequest::Normal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        told().clear();
    }

    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

    void run(QPushButton* button, const std::string& path)
    {
        onModal<QFileDialog>([path](QFileDialog* dialog) {
            // The window manager activates the dialog in its own time.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return eleves::fileNameField(dialog)->hasFocus(); }, 30000));
            EXPECT_TRUE(eleves::typeAndConfirm(dialog, QString::fromStdString(path)));
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QAccessibleTextInterface* rowsText()
    {
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(form.Memo2);
        return rows ? rows->textInterface() : nullptr;
    }

    const eleves::test::ModalWatchdog watchdog;
    const eleves::test::TempDir dir;
    TForm1 form;
};

TEST_F(Accessibility, namesTheRowsAreaInFrench)
{
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(form.Memo2);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->text(QAccessible::Name), QString::fromUtf8("Lignes du fichier élèves"));
    EXPECT_EQ(rows->role(), QAccessible::EditableText);
}

TEST_F(Accessibility, tellsALoadAsTheOldRowsRemovedThenTheNewInserted)
{
    run(form.SpeedButton1, dir.write("earlier.csv", kExport));
    told().clear();
    run(form.SpeedButton1, dir.write("export.csv", kExport));
    std::vector<QAccessible::Event> ofRows;
    for (const ToldEvent& event : told())
        if (event.object == form.Memo2 && (event.type == QAccessible::TextRemoved ||
                                           event.type == QAccessible::TextInserted ||
                                           event.type == QAccessible::TextUpdated))
            ofRows.push_back(event.type);
    EXPECT_EQ(ofRows, (std::vector<QAccessible::Event>{QAccessible::TextRemoved, QAccessible::TextInserted}));
    QAccessibleTextInterface* text = rowsText();
    ASSERT_NE(text, nullptr);
    const QString rows = QString::fromUtf8("101,6A,Lévy,Zoé,zoe.levy,AB12,\n102,6B,Roy,Ana,ana.roy,CD34,\n"
                                           "1,TEST,TAVIRO,NALU,,,\n2,TEST,GRELK,BOVI,,,\n");
    EXPECT_EQ(text->characterCount(), rows.size());
    EXPECT_EQ(text->text(0, text->characterCount()), rows);
}

// A magnifier follows the caret by the place of each character: each its own,
// moving right along a row and down from one row to the next.
TEST_F(Accessibility, givesEachCharacterItsPlace)
{
    run(form.SpeedButton1, dir.write("export.csv", kExport));
    QAccessibleTextInterface* text = rowsText();
    ASSERT_NE(text, nullptr);
    const int secondRow = static_cast<int>(QString::fromUtf8("101,6A,Lévy,Zoé,zoe.levy,AB12,\n").size());
    QRect previous;
    for (int offset = 0; offset < 10; ++offset) {
        const QRect place = text->characterRect(offset);
        EXPECT_FALSE(place.isEmpty()) << offset;
        if (offset > 0) {
            EXPECT_GT(place.left(), previous.left()) << offset;
        }
        previous = place;
    }
    EXPECT_GT(text->characterRect(secondRow).top(), text->characterRect(0).top());
    EXPECT_EQ(text->characterRect(secondRow).left(), text->characterRect(0).left());
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(secondRow + 2).center()), secondRow + 2);
    form.Memo2->setCursorPosition(1, 3);
    EXPECT_EQ(text->cursorPosition(), secondRow + 3);
}

// After each dialog and box, the window is active and the rows area has the
// focus again, and assistive technology is told so.
TEST_F(Accessibility, tellsTheFocusBackOnTheRowsAfterEachDialogAndBox)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    const std::vector<std::function<void()>> commands = {
        [&] { run(form.SpeedButton1, exportPath); },
        [&] {
            onModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
            run(form.SpeedButton1, dir.path("missing.csv"));
        },
        [&] { run(form.SpeedButton2, dir.path("eleves.csv")); },
    };
    for (std::size_t command = 0; command < commands.size(); ++command) {
        told().clear();
        commands[command]();
        // The window manager gives the window back in its own time.
        static_cast<void>(QTest::qWaitFor([this] { return QApplication::activeWindow() == &form; }, 30000));
        EXPECT_EQ(QApplication::activeWindow(), &form) << command;
        EXPECT_EQ(QApplication::focusWidget(), form.Memo2) << command;
        bool focusTold = false;
        for (const ToldEvent& event : told())
            focusTold = event.type == QAccessible::Focus ? event.object == form.Memo2 : focusTold;
        EXPECT_TRUE(focusTold) << command << ": no focus told on the rows area at the end";
    }
}

}  // namespace
