#pragma once

#include <string>
#include <string_view>

namespace eleves {

// Writes `text` to `fileName`, byte for byte and nothing else. An existing file is
// emptied in place (its links and rights stay) and refilled; a missing one is
// created. An empty text leaves an empty file.
// Throws Failure: cannotCreateFailure when the file can be neither created nor
// opened for writing (an existing file then keeps its content), writeFailure when
// not every byte reached it (the file then holds a leading part of the text).
void saveStudentFile(const std::string& fileName, std::string_view text);

}  // namespace eleves
