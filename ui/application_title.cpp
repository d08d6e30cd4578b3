#include "ui/application_title.h"

namespace eleves {

QString applicationTitle(const QString& programFilePath)
{
    const QString name = programFilePath.mid(programFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

}  // namespace eleves
