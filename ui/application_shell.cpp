#include "ui/application_shell.h"

#include <QIcon>

#include "ui/application_title.h"

// The icon lives in this static library's resources, which the linker would
// otherwise leave out.
static void loadResources()
{
    Q_INIT_RESOURCE(eleves);
}

namespace eleves {

void setUpApplication(QApplication& application)
{
    loadResources();
    QCoreApplication::setApplicationName(applicationTitle(QCoreApplication::applicationFilePath()));
    QCoreApplication::setApplicationVersion(QStringLiteral(ELEVES_VERSION));
    application.setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
}

}  // namespace eleves
