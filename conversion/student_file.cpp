#include "conversion/student_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "conversion/descriptor_io.h"
#include "conversion/failure.h"

namespace eleves {

namespace {

bool isPipeOrDevice(const std::string& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// A pipe or a device has nothing to read back or to empty, and opening a FIFO
// for reading too would make this program its own reader: the rows would go
// nowhere. O_TRUNC still empties a regular file that took the name meanwhile.
int openPipeOrDevice(const std::string& fileName, Waiting waiting)
{
    if (waiting == Waiting::Allowed)
        return ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // Without a reader, a non-blocking open of a FIFO fails at once.
    const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (descriptor >= 0)
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

int openTarget(const std::string& fileName, Waiting waiting)
{
    if (isPipeOrDevice(fileName))
        return openPipeOrDevice(fileName, waiting);
    return ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

}  // namespace

StudentFileWriter::StudentFileWriter(const std::string& fileName, Waiting waiting)
    : descriptor_(openTarget(fileName, waiting))
{
    if (!descriptor_.isOpen())
        throw cannotCreateFailure(fileName);
}

StudentFileWriter StudentFileWriter::toDescriptor(int descriptor)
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

void saveStudentFile(const std::string& fileName, std::string_view text)
{
    StudentFileWriter file(fileName, Waiting::Never);
    file.write(text);
    file.close();
}

}  // namespace eleves
