#include "ui/qt/display_connection.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eleves {

const char* const kNoDisplayMessage =
    "eleves: no display to show the window on; start it from a desktop session, or on a virtual display "
    "(xvfb-run eleves). eleves-convert converts without one.\n";

namespace {

QtMessageHandler previousHandler = nullptr;

void onStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplayMessage, stderr);
        std::_Exit(1);
    }
    // Qt's own account of the platform that failed: the line above says it.
    if (context.category && std::string_view(context.category).starts_with("qt.qpa."))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

DisplayConnection::DisplayConnection()
{
    previousHandler = qInstallMessageHandler(onStartUpMessage);
}

DisplayConnection::~DisplayConnection()
{
    qInstallMessageHandler(previousHandler);
}

}  // namespace eleves
