// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/qt/display_connection.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eleves {

namespace {

const char* const kNoDisplayMessage =
    "eleves: aucun affichage où montrer la fenêtre ; lancez le programme depuis une session de bureau, "
    "ou sur un affichage virtuel (xvfb-run eleves). eleves-convert convertit sans affichage.\n";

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
