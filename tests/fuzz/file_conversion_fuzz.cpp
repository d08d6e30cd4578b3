// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Differential fuzzing of the command-line tool's conversion of a file: cut into
// pieces converted on threads, it must give what the plain model gives.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <utility>

#include "conversion/streaming/streamed_student_file.h"
#include "conversion/system_files.h"
#include "tests/support/reference_conversion.h"

namespace {

// A file in memory with `bytes` in it, read from its start.
int fileHolding(const std::string& bytes)
{
    const int file = ::memfd_create("export", MFD_CLOEXEC);
    if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::lseek(file, 0, SEEK_SET) != 0)
        __builtin_trap();
    return file;
}

std::string readAll(int file)
{
    std::string bytes;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(file, buffer, sizeof buffer, offset);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Pieces of 8 bytes to 4 KiB: each handed between threads costs, so not smaller.
    const eleves::ConversionPieces pieces{std::size_t{8} << (data[0] % 10), 2u + data[1] % 3u, 0};
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    const int source = fileHolding(text);
    const int target = ::memfd_create("student", MFD_CLOEXEC);
    eleves::ExportFile file;
    file.descriptor = eleves::FileDescriptor::borrowed(source);
    file.opened = *eleves::factsOf(source);
    file.size = file.opened.size;
    eleves::streamStudentFile(std::move(file), {std::nullopt, target}, eleves::InputLines::kLargestCapacity, pieces);
    if (readAll(target) != eleves::test::referenceConversion(text)) {
        std::fprintf(stderr, "the conversion in %zu-byte pieces differs from the reference\n", pieces.size);
        __builtin_trap();
    }
    ::close(source);
    ::close(target);
    return 0;
}
