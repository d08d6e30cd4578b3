#include "conversion/student_file.h"

#include <fcntl.h>

#include "conversion/descriptor_io.h"
#include "conversion/failure.h"
#include "conversion/file_descriptor.h"

namespace eleves {

void saveStudentFile(const std::string& fileName, std::string_view text)
{
    FileDescriptor file(::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.isOpen())
        throw cannotCreateFailure(fileName);
    if (!writeAll(file.get(), text) || !file.close())
        throw writeFailure();
}

}  // namespace eleves
