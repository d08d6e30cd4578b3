// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/application_shell.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include "tests/ui/qt/qt_printing.h"
#include "eleves_version.h"

namespace eleves {
namespace {

// The test program is set up as the real one is, at the start of its main().
TEST(ApplicationShell, namesTheApplicationAfterItsFileAndGivesItsIconAndVersion)
{
    // No name is given in the test itself: the expected one is that of the test program's own
    // file.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ui_tests"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(ELEVES_VERSION));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The whole list is compared, so a second size beside 32 by 32 would fail as surely as a wrong
    // one.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST(ApplicationShell, theMainIconIs32By32In16ColoursOnATransparentGround)
{
    const QImage icon(QStringLiteral(":/MAINICON"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_LE(icon.colorCount(), 16);
    // Pixels count from 0, so the last column and row of a 32 by 32 picture are 31.
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // The picture itself is opaque.
    EXPECT_EQ(qAlpha(icon.pixel(10, 10)), 255);
}

// One run of the test below. The name becomes the end of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct LanguageCase {
    const char* name;
    // As LANG names it.
    const char* locale;
    const char* cancel;
    const char* accept;
};

class QtTexts : public testing::TestWithParam<LanguageCase> {};

TEST_P(QtTexts, speakTheLanguageOfTheLocale)
{
    // The translator goes in before the dialog is made, so that the buttons take their texts from
    // it. The pointer may be null, and the test deletes it when it isn't.
    QTranslator* translator = translateQtTexts(*QCoreApplication::instance(), QLocale(GetParam().locale));
    QFileDialog dialog;
    // A native dialog wouldn't offer Qt's button box to findChild().
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The ampersand marks the shortcut letter and isn't shown: "&Cancel" compares as "Cancel".
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QString::fromUtf8(GetParam().cancel));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')),
              QString::fromUtf8(GetParam().accept));
    // Translators belong to the whole application: left in, the French one would still be there
    // for the plainC case.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

INSTANTIATE_TEST_SUITE_P(ApplicationShell, QtTexts,
                         testing::Values(LanguageCase{"french", "fr_FR.UTF-8", "Annuler", "Ouvrir"},
                                         LanguageCase{"plainC", "C", "Cancel", "Open"}),
                         [](const testing::TestParamInfo<LanguageCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace eleves
