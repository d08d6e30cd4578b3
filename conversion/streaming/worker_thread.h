// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "conversion/system_files.h"

namespace eleves {

// A thread of the conversion's own, with a small stack, joined when it goes.
class WorkerThread {
public:
    // Runs `work`, which must not throw, on a new thread. Null when the system
    // cannot start one (memory or threads running out): the caller goes on
    // with the threads it has, or alone.
    static std::unique_ptr<WorkerThread> start(std::function<void()> work);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Waits for `work` to end.
    ~WorkerThread();

private:
    explicit WorkerThread(std::function<void()> work) : work_(std::move(work)) {}

    std::function<void()> work_;
    std::optional<ThreadHandle> thread_;
};

}  // namespace eleves
