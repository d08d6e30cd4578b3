// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/failure_message.h"

namespace eleves::test {

namespace {

constexpr int kNoUnprivilegedUser = 77;

}  // namespace

// Changes the whole process for good, so a caller that needs root later must call it in a child.
bool dropToUnprivilegedUser()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    // The user goes last: once setuid has given up root, the groups could no longer be changed.
    return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
}

// As root, only the message comes back through the pipe; whatever else the action changes in
// memory stays in the child.
std::optional<std::string> failureMessageAsUnprivilegedUser(const std::function<void()>& action)
{
    if (::geteuid() != 0)
        return failureMessage(action);
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (!dropToUnprivilegedUser())
            ::_exit(kNoUnprivilegedUser);
        const std::string message = failureMessage(action);
        const bool written = ::write(ends[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::string message;
    char buffer[512];
    // The read ends only when every write end is closed, hence the close above. Reading before
    // waitpid also keeps a message larger than the pipe from blocking the child forever.
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    // After a failed fork the loop above has read nothing, and the result is none, as for any exit
    // code but 0.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return message;
}

}  // namespace eleves::test
