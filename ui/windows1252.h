#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace eleves {

// Windows-1252, with its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// taken as the control characters of the same value, so that every byte has a
// character and every such character its byte.
QString fromWindows1252(std::string_view bytes);
// The inverse; a character that Windows-1252 cannot hold becomes "?".
std::string toWindows1252(const QString& text);

}  // namespace eleves
