#include "conversion/student_file.h"

#include <fcntl.h>

#include "conversion/descriptor_io.h"
#include "conversion/failure.h"

namespace eleves {

StudentFileWriter::StudentFileWriter(const std::string& fileName)
    : owned_(::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)), descriptor_(owned_.get())
{
    if (!owned_.isOpen())
        throw cannotCreateFailure(fileName);
}

StudentFileWriter StudentFileWriter::toDescriptor(int descriptor)
{
    StudentFileWriter writer;
    writer.descriptor_ = descriptor;
    return writer;
}

void StudentFileWriter::write(std::string_view bytes)
{
    if (!writeAll(descriptor_, bytes))
        throw writeFailure();
}

void StudentFileWriter::close()
{
    if (!owned_.close())
        throw writeFailure();
}

void saveStudentFile(const std::string& fileName, std::string_view text)
{
    StudentFileWriter file(fileName);
    file.write(text);
    file.close();
}

}  // namespace eleves
