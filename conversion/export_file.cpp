#include "conversion/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "conversion/failure.h"

namespace eleves {

namespace {

void describe(ExportFile& file, const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        file.size = static_cast<std::size_t>(status.st_size);
    file.device = status.st_dev;
    file.inode = status.st_ino;
}

bool isSameFile(const ExportFile& file, const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_dev == file.device && status.st_ino == file.inode;
}

}  // namespace

ExportFile openExportFile(const std::string& fileName, Waiting waiting)
{
    ExportFile file;
    file.name = fileName;
    const int nonBlocking = waiting == Waiting::Never ? O_NONBLOCK : 0;
    file.descriptor = FileDescriptor(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | nonBlocking));
    const int descriptor = file.descriptor.get();
    struct stat status {};
    // open() of a folder succeeds here, but a folder is no file to load.
    if (!file.descriptor.isOpen() || ::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
        throw cannotOpenFailure(fileName);
    // Only the open was not to wait: the reads wait for the data as usual.
    if (nonBlocking && ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
        throw cannotOpenFailure(fileName);
    describe(file, status);
    return file;
}

ExportFile standardInputExport()
{
    ExportFile file;
    file.name = std::string(1, '-');
    file.descriptor = FileDescriptor::borrowed(STDIN_FILENO);
    struct stat status {};
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY || ::fstat(STDIN_FILENO, &status) != 0 ||
        S_ISDIR(status.st_mode))
        throw cannotOpenFailure(file.name);
    describe(file, status);
    // A file given as standard input may have been read in part already.
    const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (file.size && position > 0) {
        file.offset = std::min(*file.size, static_cast<std::size_t>(position));
        *file.size -= file.offset;
    }
    return file;
}

bool isSameFile(const ExportFile& file, const std::string& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && isSameFile(file, status);
}

bool isSameFile(const ExportFile& file, int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && isSameFile(file, status);
}

}  // namespace eleves
