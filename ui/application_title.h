#pragma once

#include <QString>

namespace eleves {

// The program's title: its file's name without folder, cut before the first
// ".", every character after the first in lower case. "/opt/ROSTER.EXE" gives
// "Roster".
QString applicationTitle(const QString& programFilePath);

}  // namespace eleves
