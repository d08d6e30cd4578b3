#include "ui/application_shell.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

#include "tests/ui/qt_printing.h"

namespace eleves {
namespace {

// The test program is set up as the real one is, at the start of its main().
TEST(ApplicationShell, namesTheApplicationAfterItsFileAndGivesItsIconAndVersion)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ui_tests"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(ELEVES_VERSION));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

}  // namespace
}  // namespace eleves
