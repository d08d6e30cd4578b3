#pragma once

#include <QWidget>

#include <string>
#include <string_view>

namespace eleves {

// The text that a failure box shows for `message`: a full stop is added when the
// message ends in a byte above ".", as a letter, a digit or ":".
std::string failureText(std::string_view message);

// Shows `message` in a modal stop box captioned with the application's title,
// and returns once the user has closed it. The window of `sender`, where the
// failure arose, owns the box, so that the box gets no taskbar entry of its own.
void showFailure(QWidget* sender, std::string_view message);

}  // namespace eleves
