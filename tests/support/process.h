#pragma once

#include <string>
#include <vector>

namespace eleves::test {

struct ProcessResult {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `arguments`, its standard input read from `inputPath`, and
// waits for it. Its outputs are captured whole.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath = "/dev/null");

}  // namespace eleves::test
