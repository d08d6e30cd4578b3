// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The window's commands when files go wrong, or are changed or written by
// another program meanwhile, and over many commands in a row: each failure
// shown with the name as typed, nothing left open, the window usable
// afterwards, and no growth of memory or descriptors.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/qt/qt_printing.h"

#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <optional>
#include <string>

#include "conversion/student_file.h"
#include "tests/support/awkward_names.h"
#include "tests/support/export_texts.h"
#include "tests/support/fault_injection.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal.h"
#include "ui/qt/Unit1.h"
#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/show_request.h"

namespace {

using eleves::test::onModal;
using eleves::test::readFileBytes;

// One complete export row, ended by CR LF. The tests compare the second area with plainConversion
// of the text they loaded, so the expected rows follow this one if it changes.
const std::string kExport = "U1;101;6A;Eleve;Zoe;Roy;;;0751;zoe.roy;AB12;2024;\r\n";

// Bytes allocated and not freed yet. Not the resident size: AddressSanitizer
// holds freed memory back for a while.
std::size_t liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer puts its own allocator in place of malloc, so the C library's figures would
    // not count these blocks.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Both fields are needed: uordblks leaves out the large blocks that malloc maps on their own,
    // which hblkhd counts.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Each test drives a real window by mouse clicks. A dialog runs its own event loop inside the
// click, so its answer must be registered before the click that opens it.
class WindowFaults : public testing::Test {
protected:
    void SetUp() override
    {
        eleves::showMainWindow(form, eleves::ShowRequest::Normal);
        // A fatal failure here skips the test's body, so no click goes to a window that is not on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Returns once the command is over. The name is copied into the answer, which a timer holds
    // until the dialog opens.
    void run(QPushButton* button, const QString& name)
    {
        onModal<QFileDialog>([name](QFileDialog* dialog) { eleves::typeAndConfirm(dialog, name); });
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs the command of `button` on `name`, which must fail; gives the box's text.
    QString failureText(QPushButton* button, const QString& name)
    {
        QString text;
        // Two answers wait at once here, told apart by the type of window: this one lets the file
        // dialog pass and takes the message box that follows it.
        onModal<QMessageBox>([&text](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        run(button, name);
        return text;
    }

    // The order matters: members are destroyed from the last to the first, so the window goes
    // while its folder still exists, and the watchdog covers the window's whole life.
    const eleves::test::ModalWatchdog watchdog;
    const eleves::test::TempDir dir;
    TForm1 form;
};

TEST_F(WindowFaults, showTypedNamesExactlyAndLeaveTheWindowWorking)
{
    // The first dialog starts the watch on folders that Qt keeps for all of them.
    onModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    // Counted after that first dialog, so that what it keeps open is part of the baseline.
    const std::size_t descriptors = eleves::test::countOpenFilesIn(dir.path(""));
    for (const std::string& name : eleves::test::awkwardNames()) {
        // A dialog's name field holds one line of characters, and Qt's reads
        // quotation marks in it as quoting several names.
        if (name.find_first_of("\n\"") != std::string::npos || QString::fromStdString(name).toStdString() != name)
            continue;
        // The failure comes first in each round because the file does not exist until the write
        // below creates it under the same name.
        const QString missing = QString::fromStdString(dir.path(name));
        EXPECT_EQ(failureText(form.SpeedButton1, missing), QStringLiteral("Impossible d'ouvrir le fichier ") + missing + ".");
        // From the second name on, the area held the previous round's rows, so this shows that a
        // failed load clears them.
        EXPECT_EQ(form.Memo2->bytes(), "");
        run(form.SpeedButton1, QString::fromStdString(dir.write(name, kExport)));
        EXPECT_EQ(form.Memo2->bytes(), eleves::test::plainConversion(kExport));
        // The folder "none" is never created, so creating the file fails whatever its name.
        const QString target = QString::fromStdString(dir.path("none/" + name));
        EXPECT_EQ(failureText(form.SpeedButton2, target), QStringLiteral("Impossible de créer le fichier ") + target + ".");
        // Unlike a failed load, a failed save keeps the rows.
        EXPECT_EQ(form.Memo2->bytes(), eleves::test::plainConversion(kExport));
    }
    EXPECT_EQ(eleves::test::countOpenFilesIn(dir.path("")), descriptors);
}

TEST_F(WindowFaults, exportDeletedBetweenChoosingAndLoadingCannotBeOpened)
{
    const std::string path = dir.write("export.csv", kExport);
    QString text;
    onModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    onModal<QFileDialog>([&path](QFileDialog* dialog) {
        eleves::typeAndConfirm(dialog, QString::fromStdString(path), [&path] { ::unlink(path.c_str()); });
    });
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(text, QString::fromStdString("Impossible d'ouvrir le fichier " + path + "."));
    EXPECT_EQ(form.Memo1.lineCount(), 0u);
    EXPECT_EQ(form.Memo2->bytes(), "");
    // With no rows loaded there is nothing to save.
    EXPECT_FALSE(form.SpeedButton2->isEnabled());
}

TEST_F(WindowFaults, aFailedReadEmptiesBothAreasAndAStalledOneLoadsEveryRow)
{
    // 40 rows of 51 bytes make 2040, so byte 1000 lies inside the 20th row, after 19 whole ones
    // (969 bytes).
    std::string text;
    for (int copy = 0; copy < 40; ++copy)
        text += kExport;
    const std::string path = dir.path("export.csv");
    const QString failure = QString::fromStdString("Impossible d'ouvrir le fichier " + path + ".");
    // An empty message marks a case that must load every row; the checks below branch on it.
    const struct {
        eleves::test::Fault fault;
        std::size_t from;
        QString message;
    } cases[] = {
        {eleves::test::Fault::ReadError, 0, failure},
        {eleves::test::Fault::ReadError, 1000, failure},
        {eleves::test::Fault::CutAfterFirstRead, 1000, failure},
        {eleves::test::Fault::RewrittenAfterFirstRead, 0, failure},
        {eleves::test::Fault::TryAgainOnce, 0, {}},
        {eleves::test::Fault::OneByteReads, 0, {}},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(eleves::test::faultName(tried.fault));
        // Written anew for each case, so that what one fault did to the file does not reach the
        // next.
        dir.write("export.csv", text);
        dir.age("export.csv");
        // Fills both areas first; otherwise finding them empty after a failure would prove
        // nothing.
        run(form.SpeedButton1, QString::fromStdString(dir.write("earlier.csv", kExport)));
        QString shown;
        // Registered only where a box is due: an answer that finds no window fails the test at its
        // deadline.
        if (!tried.message.isEmpty())
            onModal<QMessageBox>([&shown](QMessageBox* box) {
                shown = box->text();
                box->accept();
            });
        std::optional<eleves::test::InjectedFault> injected;
        onModal<QFileDialog>([&](QFileDialog* dialog) {
            // Armed only now, so that the dialog's own look at the file is spared.
            eleves::typeAndConfirm(dialog, QString::fromStdString(path),
                                   [&] { injected.emplace(tried.fault, path, tried.from); });
        });
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        // Ends the fault before the checks and before the next round writes the file again.
        injected.reset();
        EXPECT_EQ(shown, tried.message);
        if (tried.message.isEmpty()) {
            EXPECT_EQ(form.Memo2->bytes(), eleves::test::plainConversion(text));
        } else {
            EXPECT_EQ(form.Memo1.lineCount(), 0u);
            EXPECT_EQ(form.Memo2->bytes(), "");
        }
    }
}

TEST_F(WindowFaults, aSaveToAFileThatAnotherSaveIsWritingLeavesItToIt)
{
    run(form.SpeedButton1, QString::fromStdString(dir.write("export.csv", kExport)));
    const std::string target = dir.write("eleves.csv", "old content");
    // Stays open during the window's save, in the part of the other program.
    eleves::StudentFileWriter tool(target);
    tool.write("the tool's rows\r\n");
    EXPECT_EQ(failureText(form.SpeedButton2, QString::fromStdString(target)),
              QString::fromStdString("Impossible de créer le fichier " + target + "."));
    tool.close();
    EXPECT_EQ(readFileBytes(target), "the tool's rows\r\n");
    EXPECT_EQ(form.Memo2->bytes(), eleves::test::plainConversion(kExport));
}

TEST_F(WindowFaults, aThousandCommandsInARowLeakNeitherMemoryNorFiles)
{
    std::string medium;
    for (int line = 0; line < 2000; ++line) {
        // Appended piece by piece: GCC 12 warns wrongly on "literal" + std::string.
        medium.append(std::to_string(line));
        medium.append(";1;6A;Eleve;Zoe;Roy;;;0751;z.r;AB;2024;\r\n");
    }
    const QString small = QString::fromStdString(dir.write("small.csv", kExport));
    const QString large = QString::fromStdString(dir.write("medium.csv", medium));
    const QString saved = QString::fromStdString(dir.path("eleves.csv"));
    // Each pass is two commands, a load and a save, and the loads alternate: 0 small, 2 large, 4
    // small. A count that is a multiple of 4 ends on the large file, as 998 does for 1000, which
    // the last check relies on.
    const auto commands = [&](int count) {
        for (int command = 0; command < count; command += 2) {
            run(form.SpeedButton1, command % 4 == 0 ? small : large);
            run(form.SpeedButton2, saved);
        }
    };
    // A first run, so that what is allocated once and kept is already in the baseline.
    commands(100);
    const std::size_t descriptors = eleves::test::countOpenFilesIn(dir.path(""));
    const std::size_t memory = liveHeapBytes();
    commands(1000);
    EXPECT_EQ(eleves::test::countOpenFilesIn(dir.path("")), descriptors);
    // 16 MiB leaves room for noise yet catches a lost copy: the large text is 88,890 bytes and is
    // loaded 250 times, which would add about 22 million.
    EXPECT_LT(liveHeapBytes(), memory + (std::size_t{16} << 20)) << "the heap grew from " << memory;
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), eleves::test::plainConversion(medium));
}

}  // namespace
