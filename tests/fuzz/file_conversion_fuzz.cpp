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
#include "tests/fuzz/memory_file.h"
#include "tests/support/reference_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Pieces of 8 bytes to 4 KiB: each handed between threads costs, so not smaller.
    const eleves::ConversionPieces pieces{std::size_t{8} << (data[0] % 10), 2u + data[1] % 3u, 0};
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    const int source = eleves::test::fileHolding(text);
    const int target = ::memfd_create("student", MFD_CLOEXEC);
    eleves::ExportFile file;
    file.descriptor = eleves::FileDescriptor::borrowed(source);
    file.opened = *eleves::factsOf(source);
    file.size = file.opened.size;
    eleves::streamStudentFile(std::move(file), {std::nullopt, target}, eleves::InputLines::kLargestCapacity, pieces);
    if (eleves::test::allBytesOf(target) != eleves::test::referenceConversion(text)) {
        std::fprintf(stderr, "the conversion in %zu-byte pieces differs from the reference\n", pieces.size);
        __builtin_trap();
    }
    ::close(source);
    ::close(target);
    return 0;
}
