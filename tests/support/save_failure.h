// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

#include "conversion/student_file.h"
#include "tests/support/failure_message.h"

namespace eleves::test {

// The message of saving `text` as the student file `fileName`, or "(no failure)".
inline std::string saveFailure(const std::string& fileName, std::string_view text)
{
    return failureMessage([&] { saveStudentFile(fileName, text); });
}

}  // namespace eleves::test
