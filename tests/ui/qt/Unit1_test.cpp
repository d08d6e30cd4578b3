// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/Unit1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/designed_form.h"
#include "tests/ui/qt/qt_printing.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/export_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/keyboard.h"
#include "tests/ui/qt/modal.h"
#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/file_dialog.h"
#include "ui/qt/show_request.h"

namespace {

using eleves::test::onModal;
using eleves::test::readFileBytes;

// The accents are single Windows-1252 bytes, which are not valid UTF-8 here. Of the three lines
// only the first after the header has "Eleve" as its fourth field, so one pupil row is expected.
const std::string kExport =
    "id;numero;classe;profil;prenom;nom;naissance;mail;uai;login;code;date;\r\n"
    "U1;101;6A;Eleve;Zo\xe9;L\xe9vy;;;0751;zoe.levy;AB12;2024;\r\n"
    "U2;102;;Enseignant;Marc;Petit;;;0751;marc.petit;ZZ;2024;\r\n";
// A pupil row takes fields 2, 3, 6, 5, 10 and 11 of the export line, in that order, each followed
// by a comma. The two TEST rows come after the pupils, even when there are none.
const std::string kRows = "101,6A,L\xe9vy,Zo\xe9,zoe.levy,AB12,\r\n1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n";

// The bytes are read as UTF-8, which suits paths and messages but not the Windows-1252 content
// above.
QString qt(const std::string& path)
{
    return QString::fromStdString(path);
}

using eleves::fileNameField;
using eleves::test::plainConversionOfFile;

// As a user does: in the name field, which has the focus in the active dialog.
void typeAndConfirm(QFileDialog* dialog, const QString& name)
{
    EXPECT_TRUE(eleves::typeAndConfirm(dialog, name)) << "the name field had no focus";
}

// The members are built in the order they are declared and destroyed in reverse, so the watchdog
// and the temporary folder are there before the form and outlive it.
class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        eleves::showMainWindow(form, eleves::ShowRequest::Normal);
        // The simulated clicks and keys need a window that is really on screen; the assertion
        // stops the test here if it does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
    }

    void clickLoad() { QTest::mouseClick(form.SpeedButton1, Qt::LeftButton); }
    void clickSave() { QTest::mouseClick(form.SpeedButton2, Qt::LeftButton); }

    // The handler has to be set before the click, because the click opens a modal dialog and
    // returns only once that dialog has closed. When load returns, the command is over and its
    // result can be checked at once.
    void load(const std::string& path)
    {
        onModal<QFileDialog>([path](QFileDialog* dialog) { typeAndConfirm(dialog, qt(path)); });
        clickLoad();
    }

    void save(const std::string& path)
    {
        onModal<QFileDialog>([path](QFileDialog* dialog) { typeAndConfirm(dialog, qt(path)); });
        clickSave();
    }

    // Runs `command`, which must end in a failure box; gives its caption and text.
    std::pair<QString, QString> failureOf(const std::function<void()>& command)
    {
        std::pair<QString, QString> shown;
        // This handler waits for a message box while the command sets its own for the file dialog,
        // so two can be pending together, told apart by the dialog type. The box is read before it
        // is accepted, while it is still open.
        onModal<QMessageBox>([&shown](QMessageBox* box) {
            shown = {box->windowTitle(), box->text()};
            box->accept();
        });
        command();
        return shown;
    }

    void typeAtEnd(const QString& text)
    {
        // The caret goes to the end first, so the text lands after the last row wherever the caret
        // was.
        eleves::test::moveToEnd(form.Memo2);
        eleves::test::typeText(form.Memo2, text);
    }

    // The place is relative to the form's client area, without the frame, however deep the control
    // sits among its parents.
    QPoint placeOf(QWidget* control) { return control->mapTo(&form, QPoint(0, 0)); }

    const eleves::test::ModalWatchdog watchdog;
    const eleves::test::TempDir dir;
    TForm1 form;
};

QString qText(std::u16string_view text)
{
    // The size is passed because a string view need not end in a zero; Qt's size type is signed,
    // hence the cast.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qRect(const eleves::test::DesignedRect& rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// Before the first load the two lists differ: the visible Memo2 is empty, while Memo1 holds one
// line with its own name. Later tests use that line to tell an untouched list from an emptied one.
TEST_F(MainWindow, startsWithItsCaptionBoundsAndControls)
{
    using namespace eleves::test;
    EXPECT_EQ(form.windowTitle(), qText(kDesignedCaption));
    // The window is compared with its frame included, while the three controls below are placed
    // within the client area.
    EXPECT_EQ(form.frameGeometry(), qRect(kDesignedBounds));
    EXPECT_EQ(form.font().family(), qText(kDesignedFont));
    EXPECT_EQ(form.font().pointSize(), kDesignedPoints);
    EXPECT_EQ(form.Memo2->font(), form.font());
    EXPECT_EQ(form.SpeedButton1->text(), qText(kDesignedLoadCaption));
    EXPECT_EQ(form.SpeedButton2->text(), qText(kDesignedSaveCaption));
    EXPECT_EQ(QRect(placeOf(form.SpeedButton1), form.SpeedButton1->size()), qRect(kDesignedLoadButton));
    EXPECT_EQ(QRect(placeOf(form.SpeedButton2), form.SpeedButton2->size()), qRect(kDesignedSaveButton));
    EXPECT_EQ(QRect(placeOf(form.Memo2), form.Memo2->size()), qRect(kDesignedRowsArea));
    EXPECT_TRUE(form.SpeedButton1->isEnabled());
    EXPECT_FALSE(form.SpeedButton2->isEnabled());
    EXPECT_EQ(form.Memo2->bytes(), "");
    EXPECT_EQ(form.Memo1.lineCount(), 1u);
    EXPECT_EQ(form.Memo1.line(0), "Memo1");
    EXPECT_EQ(form.focusWidget(), form.Memo2);
    EXPECT_EQ(form.Memo2->wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(form.Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(form.Memo2->isReadOnly());
    EXPECT_EQ(form.SpeedButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form.SpeedButton2->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(form.SpeedButton1->isFlat());
}

TEST_F(MainWindow, loadShowsThePupilRowsAndEnablesSave)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    load(exportPath);
    EXPECT_EQ(form.Memo2->bytes(), kRows);
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
    // Memo1 holds the export's own lines, header and teacher included, while Memo2 shows the
    // converted rows.
    EXPECT_EQ(form.Memo1.lineCount(), 3u);
}

TEST_F(MainWindow, exportWithoutPupilsShowsTheTestRowsAlone)
{
    // The fourth field is "Personnel" rather than "Eleve", so the line gives no row, yet the load
    // counts as a success and enables saving.
    load(dir.write("export.csv", "a;b;c;Personnel;e;f;g;h;i;j;k;l;\r\n"));
    EXPECT_EQ(form.Memo2->bytes(), "1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n");
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
}

// Cancelling is tried in two states and two ways: by reject() before anything is loaded, then by
// the Escape key over loaded rows that carry an edit.
TEST_F(MainWindow, cancellingTheOpenDialogChangesNothing)
{
    onModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    clickLoad();
    EXPECT_FALSE(form.SpeedButton2->isEnabled());
    EXPECT_EQ(form.Memo1.line(0), "Memo1");

    load(dir.write("export.csv", kExport));
    typeAtEnd(QStringLiteral("edit"));
    onModal<QFileDialog>([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    clickLoad();
    EXPECT_EQ(form.Memo2->bytes(), kRows + "edit");
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
}

TEST_F(MainWindow, secondLoadReplacesRowsAndEdits)
{
    load(dir.write("export.csv", kExport));
    typeAtEnd(QStringLiteral("edit"));
    // The line has no line end, yet its row gets one: fields 2, 3, 6, 5, 10 and 11 give
    // "B,c,f,e,j,k," and a line break. The earlier rows and the typed "edit" are gone.
    load(dir.write("other.csv", "a;B;c;Eleve;e;f;g;h;i;j;k;l;"));
    EXPECT_EQ(form.Memo2->bytes(), "B,c,f,e,j,k,\r\n1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n");
}

TEST_F(MainWindow, savesTheShownRowsWithTheUsersEdits)
{
    load(dir.write("export.csv", kExport));
    save(dir.path("eleves.csv"));
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), kRows);
    // The typed row has no line end and the file must not gain one. The second save goes to the
    // same path and replaces the first.
    typeAtEnd(QStringLiteral("3,TEST,X,Y,,,"));
    save(dir.path("eleves.csv"));
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), kRows + "3,TEST,X,Y,,,");
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
    EXPECT_EQ(form.Memo2->bytes(), kRows + "3,TEST,X,Y,,,");
}

std::string everyFieldByte()
{
    std::string field;
    // The counter is an int because a char could not count up to 256. Zero is left out, and so are
    // the two line end bytes and the semicolon, which would split the line or the field; 252 bytes
    // remain.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n' && byte != ';')
            field.push_back(static_cast<char>(byte));
    return field;
}

// `field` holds the raw bytes put in the export and `encoding` the one the load must settle on.
// `typed` is the text added by keyboard and `typedBytes` what it must become in the saved file.
struct BytesCase {
    const char* name;
    std::string field;
    eleves::TextEncoding encoding;
    QString typed;
    std::string typedBytes;
};

// MainWindow is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SavedBytes : public MainWindow, public testing::WithParamInterface<BytesCase> {};

TEST_P(SavedBytes, areThoseOfTheConversionThenOfTheEdits)
{
    const std::string& field = GetParam().field;
    // The bytes fill fields 2, 3, 5, 6, 10 and 11, the ones a row is made of. The "x" before field
    // 6 tells it from field 5, which the row puts after it. The second line leaves all but the
    // first of these empty.
    const std::string exportPath =
        dir.write("export.csv", "a;" + field + ";" + field + ";Eleve;" + field + ";x" + field + ";g;h;i;" + field +
                                    ";" + field + ";l;\r\nU2;" + field + ";;Eleve;;;;;;;;;\r\n");
    load(exportPath);
    EXPECT_EQ(form.Memo2->encoding(), GetParam().encoding);
    save(dir.path("unchanged.csv"));
    // The expected bytes come from converting the same file without the window, so a byte altered
    // by showing the rows in the editor would appear as a difference.
    const std::string converted = plainConversionOfFile(exportPath);
    EXPECT_EQ(readFileBytes(dir.path("unchanged.csv")), converted);
    typeAtEnd(GetParam().typed);
    save(dir.path("edited.csv"));
    EXPECT_EQ(readFileBytes(dir.path("edited.csv")), converted + GetParam().typedBytes);
}

// In Windows-1252 the typed é becomes e9, the euro sign 80, and the omega, which that code page
// lacks, a question mark. In UTF-8 the same omega is kept as ce a9.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, SavedBytes,
    testing::Values(BytesCase{"windows1252", everyFieldByte(), eleves::TextEncoding::Windows1252,
                              QString::fromUtf16(u"\u00e9\u20ac\u03a9"), "\xe9\x80?"},
                    // Nothing says UTF-8: an accent typed goes out in the importer's code page.
                    BytesCase{"asciiOnly", "Zoe Roy", eleves::TextEncoding::Windows1252, QString::fromUtf16(u"\u00e9"),
                              "\xe9"},
                    BytesCase{"utf8", "Zo\xc3\xab \xc3\x89lo\xc3\xafse \xe2\x82\xac \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80\xc2\xa0",
                              eleves::TextEncoding::Utf8, QString::fromUtf16(u"\u00e9\u03a9"), "\xc3\xa9\xce\xa9"}),
    [](const testing::TestParamInfo<BytesCase>& tested) { return std::string(tested.param.name); });

// The save button keeps the state it had: still disabled when the first load fails, still enabled
// when a load fails after a good one, although the rows are gone.
TEST_F(MainWindow, failedLoadEmptiesBothListsAndKeepsTheSaveButton)
{
    const std::string missing = dir.path("missing.csv");
    auto [caption, text] = failureOf([&] { load(missing); });
    EXPECT_EQ(caption, QCoreApplication::applicationName());
    EXPECT_NE(caption, form.windowTitle());
    EXPECT_EQ(text, qt("Impossible d'ouvrir le fichier " + missing + "."));
    EXPECT_FALSE(form.SpeedButton2->isEnabled());

    load(dir.write("export.csv", kExport));
    const std::string inMissingFolder = dir.path("gone/export.csv");
    // The names bound by the first call cannot be declared again, so std::tie assigns the new pair
    // to them.
    std::tie(caption, text) = failureOf([&] { load(inMissingFolder); });
    EXPECT_EQ(text, qt("Impossible d'ouvrir le fichier " + inMissingFolder + "."));
    EXPECT_EQ(form.Memo2->bytes(), "");
    // Memo1 is left with no line at all, not with the "Memo1" line it starts with.
    EXPECT_EQ(form.Memo1.lineCount(), 0u);
    EXPECT_TRUE(form.SpeedButton2->isEnabled());

    // Saving after the failed load writes an empty file, and a later load fills the lists again.
    save(dir.path("empty.csv"));
    EXPECT_EQ(readFileBytes(dir.path("empty.csv")), "");
    load(dir.path("export.csv"));
    EXPECT_EQ(form.Memo2->bytes(), kRows);
}

TEST_F(MainWindow, failedSaveLeavesTheWindowAsItWas)
{
    load(dir.write("export.csv", kExport));
    // The folder does not exist, so the file cannot even be created; this is a different message
    // from the one for a failed write below.
    const std::string target = dir.path("no folder/eleves.csv");
    auto [caption, text] = failureOf([&] { save(target); });
    EXPECT_EQ(caption, QCoreApplication::applicationName());
    EXPECT_EQ(text, qt("Impossible de créer le fichier " + target + "."));
    // A name with the extension, so that the dialog adds none.
    const std::string full = dir.path("full.csv");
    // /dev/full can be opened but refuses each write as if the disk were full, so the failure
    // comes after the file is open. The link gives it an ordinary name in the test folder.
    ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
    std::tie(caption, text) = failureOf([&] { save(full); });
    EXPECT_EQ(text, QString::fromUtf8("Erreur d'écriture dans le flux."));
    EXPECT_EQ(form.Memo2->bytes(), kRows);
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
    save(dir.path("eleves.csv"));
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), kRows);
}

TEST_F(MainWindow, saveDialogProposesElevesCsvThenTheLastPath)
{
    load(dir.write("export.csv", kExport));
    QString proposed, filters, suffix;
    // The handler only collects what the dialog shows and types a name without extension; the
    // values are checked once the click has returned. The default suffix turns "classe" into
    // "classe.csv", and that full path is what is remembered.
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        proposed = fileNameField(dialog)->text();
        filters = dialog->nameFilters().join(QLatin1Char('|'));
        suffix = dialog->defaultSuffix();
        typeAndConfirm(dialog, qt(dir.path("classe")));
    });
    clickSave();
    EXPECT_EQ(proposed, QStringLiteral("eleves.csv"));
    EXPECT_EQ(filters, QStringLiteral("csv (*.csv)"));
    EXPECT_EQ(suffix, QStringLiteral("csv"));
    EXPECT_EQ(readFileBytes(dir.path("classe.csv")), kRows);
    EXPECT_EQ(form.SaveDialog1.FileName, qt(dir.path("classe.csv")));

    QStringList proposedFiles;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        // A name typed and then cancelled must not replace the remembered path, which the next
        // dialog has to propose again.
        fileNameField(dialog)->setText(QStringLiteral("typed then cancelled.csv"));
        dialog->reject();
    });
    clickSave();
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        proposedFiles = dialog->selectedFiles();
        dialog->reject();
    });
    clickSave();
    EXPECT_EQ(proposedFiles, QStringList{qt(dir.path("classe.csv"))});
}

TEST_F(MainWindow, saveReplacesAnExistingFileWithoutAsking)
{
    load(dir.write("export.csv", kExport));
    // The old file is much longer than the rows, so any of its bytes left after the new content
    // would show in the comparison.
    dir.write("eleves.csv", std::string(5000, 'o'));
    save(dir.path("eleves.csv"));
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), kRows);
}

TEST_F(MainWindow, openDialogProposesNothingThenTheLastChoice)
{
    // The starting value is not empty, so the check for an empty proposal fails if the dialog
    // never opened.
    QString proposed = QStringLiteral("(not shown)");
    QString filters;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        proposed = fileNameField(dialog)->text();
        filters = dialog->nameFilters().join(QLatin1Char('|'));
        dialog->reject();
    });
    clickLoad();
    EXPECT_EQ(proposed, QString());
    EXPECT_FALSE(filters.contains(QStringLiteral("csv")));

    onModal<QFileDialog>([](QFileDialog* dialog) {
        fileNameField(dialog)->setText(QStringLiteral("typed then cancelled.csv"));
        dialog->reject();
    });
    clickLoad();
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        proposed = fileNameField(dialog)->text();
        dialog->reject();
    });
    clickLoad();
    EXPECT_EQ(proposed, QString());

    const std::string missing = dir.path("missing.csv");
    // A confirmed choice is remembered even when the load then fails, unlike the cancelled name
    // above.
    failureOf([&] { load(missing); });
    QStringList proposedFiles;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        proposedFiles = dialog->selectedFiles();
        dialog->reject();
    });
    clickLoad();
    EXPECT_EQ(proposedFiles, QStringList{qt(missing)});
}

TEST_F(MainWindow, dialogsOpenCentredAThirdDownWithTheNameFocused)
{
    for (QPushButton* button : {form.SpeedButton1, form.SpeedButton2}) {
        // Nothing is loaded here, so the save button is enabled by hand; a click on a disabled
        // button would open no dialog.
        form.SpeedButton2->setEnabled(true);
        QPoint place, expected;
        bool nameFocused = false;
        Qt::WindowModality modality = Qt::NonModal;
        onModal<QFileDialog>([&](QFileDialog* dialog) {
            const QRect monitor = form.screen()->geometry();
            const QSize size = dialog->frameGeometry().size();
            // The expected place is worked out from the whole screen and the dialog with its
            // frame: half of the spare width, a third of the spare height. With 1000 pixels of
            // height and a dialog of 400, the top is 200 below the screen's.
            expected = QPoint(monitor.left() + (monitor.width() - size.width()) / 2,
                              monitor.top() + (monitor.height() - size.height()) / 3);
            place = dialog->frameGeometry().topLeft();
            nameFocused = dialog->focusWidget() == fileNameField(dialog);
            modality = dialog->windowModality();
            dialog->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // The values were copied while the dialog was open, since it is closed by now.
        EXPECT_EQ(place, expected);
        EXPECT_TRUE(nameFocused);
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}

TEST_F(MainWindow, noCompletionListOutlivesTheDialogAndTheNextKeyReachesTheRows)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    // A second name that starts with "exp" gives the completion list more than one file to offer.
    dir.write("export-old.csv", kExport);
    bool listShown = false;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->activateWindow();
        QApplication::processEvents();
        QLineEdit* field = fileNameField(dialog);
        field->clear();
        // As a user types a path and waits for the list of names that complete it.
        eleves::test::typeText(field, qt(dir.path("exp")));
        const QAbstractItemView* list = field->completer()->popup();
        // The wait keeps events running so the list can open, and gives up after five seconds. The
        // result is checked after the dialog has closed, so that a list that never came cannot
        // leave the dialog open.
        listShown = QTest::qWaitFor([list] { return list->isVisible(); }, 5000);
        field->setText(qt(exportPath));
        QTest::keyClick(field, Qt::Key_Return);
    });
    clickLoad();
    ASSERT_TRUE(listShown) << "the completion list never opened: nothing was tried";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form.Memo2->bytes(), kRows);
    eleves::test::moveToEnd(form.Memo2);
    // The window is active again, as the window manager makes it: the key goes
    // where the focus is, with no list left to take it.
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form.Memo2);
    // The key goes to whatever widget has the focus, as a real one would, so the "z" reaches the
    // rows only if the focus came back to them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    EXPECT_EQ(form.Memo2->bytes(), kRows + "z");
}

TEST_F(MainWindow, buttonsRunOnlyOnALeftReleaseOverThem)
{
    QSignalSpy loads(form.SpeedButton1, &QPushButton::clicked);
    QTest::mousePress(form.SpeedButton1, Qt::LeftButton);
    // The release is 20 pixels outside the button's top left corner, which must cancel the press;
    // the right and middle buttons must not count either.
    QTest::mouseRelease(form.SpeedButton1, Qt::LeftButton, {}, QPoint(-20, -20));
    QTest::mouseClick(form.SpeedButton1, Qt::RightButton);
    QTest::mouseClick(form.SpeedButton1, Qt::MiddleButton);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_FALSE(form.SpeedButton1->isDown());

    QSignalSpy saves(form.SpeedButton2, &QPushButton::clicked);
    // Nothing has been loaded, so this button is disabled and even a proper left click gives no
    // signal.
    clickSave();
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(MainWindow, tabNeverReachesTheButtons)
{
    form.Memo2->setFocus();
    for (int press = 0; press < 3; ++press) {
        // If no widget has the focus, the key is sent to the rows area instead of a null pointer.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.Memo2, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), form.SpeedButton1);
        EXPECT_NE(QApplication::focusWidget(), form.SpeedButton2);
    }
    // The Tab key must not put a character in the rows either.
    EXPECT_EQ(form.Memo2->bytes(), "");
}

TEST_F(MainWindow, showsScrollBarsWhenSmallerThanItsControls)
{
    auto* clientArea = form.findChild<QScrollArea*>();
    ASSERT_NE(clientArea, nullptr);
    // The rows area reaches beyond 600 across and 300 down, so both bars are needed; at 808 by 470
    // neither is. Events are processed after each resize so that the bars are up to date when
    // checked.
    form.resize(600, 300);
    QApplication::processEvents();
    EXPECT_TRUE(clientArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(clientArea->verticalScrollBar()->isVisible());
    form.resize(808, 470);
    QApplication::processEvents();
    EXPECT_FALSE(clientArea->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(clientArea->verticalScrollBar()->isVisible());
}

// Where the window opens: at 222, 205 and 808 x 470, frame included, on a screen
// whose work area holds that; on a smaller or scaled one, moved or cut to fit
// it. The test's environment sets the screen (its size and scale) and the frame
// that it must give, in the screen's own pixels (ELEVES_EXPECTED_FRAME, "x,y,w,h").
TEST(MainWindowPlacement, opensWithinTheWorkAreaOfItsScreen)
{
    TForm1 form;
    eleves::showMainWindow(form, eleves::ShowRequest::Normal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Qt gives the frame in scaled units, while the expected value is in screen pixels. At a scale
    // of 2, an x of 111 becomes 222.
    const qreal scale = form.devicePixelRatioF();
    const QRect frame = form.frameGeometry();
    const QString shown = QStringLiteral("%1,%2,%3,%4")
                              .arg(qRound(frame.x() * scale))
                              .arg(qRound(frame.y() * scale))
                              .arg(qRound(frame.width() * scale))
                              .arg(qRound(frame.height() * scale));
    // Without the variable, the designed frame is expected, which supposes an unscaled screen with
    // room for it.
    const char* expected = std::getenv("ELEVES_EXPECTED_FRAME");
    EXPECT_EQ(shown.toStdString(), expected ? expected : "222,205,808,470");
}

TEST(MainWindowShow, followsTheShowRequest)
{
    TForm1 maximized;
    eleves::showMainWindow(maximized, eleves::ShowRequest::Maximized);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&maximized));
    EXPECT_TRUE(maximized.isMaximized());
    // The controls keep their place and size in a maximized window; they do not stretch with it.
    EXPECT_EQ(maximized.Memo2->mapTo(&maximized, QPoint(0, 0)), QPoint(56, 136));
    EXPECT_EQ(maximized.Memo2->size(), QSize(681, 257));

    TForm1 minimized;
    // There is no wait for exposure here, as a minimized window need not be drawn on screen.
    eleves::showMainWindow(minimized, eleves::ShowRequest::MinimizedNotActive);
    EXPECT_TRUE(minimized.isMinimized());

    TForm1 normal;
    // The request comes from how the test program itself was started, which is expected to ask for
    // neither a maximized nor a minimized window.
    eleves::showMainWindow(normal, eleves::startupShowRequest());
    EXPECT_FALSE(normal.isMaximized() || normal.isMinimized());
    EXPECT_EQ(normal.frameGeometry(), QRect(222, 205, 808, 470));
}

}  // namespace
