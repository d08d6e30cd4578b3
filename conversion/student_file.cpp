#include "conversion/student_file.h"

#include "conversion/failure.h"
#include "conversion/system_files.h"

namespace eleves {

StudentFileWriter::StudentFileWriter(const FileName& fileName, Waiting waiting)
    : descriptor_(openForWriting(fileName, waiting))
{
    if (!descriptor_.isOpen())
        throw cannotCreateFailure(fileName);
}

StudentFileWriter StudentFileWriter::toDescriptor(NativeHandle descriptor)
{
    return StudentFileWriter(FileDescriptor::borrowed(descriptor));
}

void StudentFileWriter::write(std::string_view bytes)
{
    if (!writeAll(descriptor_.get(), bytes))
        throw writeFailure();
}

void StudentFileWriter::close()
{
    if (!descriptor_.close())
        throw writeFailure();
}

void saveStudentFile(const FileName& fileName, std::string_view text)
{
    StudentFileWriter file(fileName, Waiting::Never);
    file.write(text);
    file.close();
}

}  // namespace eleves
