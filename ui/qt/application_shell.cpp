// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/application_shell.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "ui/application_title.h"
#include "ui/qt/accessible_objects.h"
#include "eleves_version.h"

// The icon lives in this static library's resources, which the linker would
// otherwise leave out.
static void loadResources()
{
    // The macro declares a function of the global namespace, so this call has to stay outside
    // namespace eleves.
    Q_INIT_RESOURCE(eleves);
}

namespace eleves {

QTranslator* translateQtTexts(QCoreApplication& application, const QLocale& locale)
{
    // Two owners cover the two outcomes: on failure the unique_ptr deletes the translator, which
    // also takes it off its parent's list; on success release leaves it to `application` alone.
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

void setUpApplication(QApplication& application)
{
    // Has to come before the icon is read from ":/MAINICON" below.
    loadResources();
    installAccessibility();
    translateQtTexts(application, QLocale::system());
    // Qt gives this path with "/" on Windows too, hence the fixed separator:
    // "/opt/tools/ROSTER.bin" gives "Roster".
    const std::u16string title =
        applicationTitle(QCoreApplication::applicationFilePath().toStdU16String(), u'/', [](std::u16string_view text) {
            return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
        });
    QCoreApplication::setApplicationName(QString::fromStdU16String(title));
    QCoreApplication::setApplicationVersion(QStringLiteral(ELEVES_VERSION));
    application.setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
}

}  // namespace eleves
