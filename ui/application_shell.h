#pragma once

#include <QApplication>

namespace eleves {

// Gives the application its title (from the program file's name), version and
// main icon. The title names its taskbar entry and captions every failure box.
void setUpApplication(QApplication& application);

}  // namespace eleves
