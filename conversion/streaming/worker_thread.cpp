// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/worker_thread.h"

#include <new>

namespace eleves {

std::unique_ptr<WorkerThread> WorkerThread::start(std::function<void()> work)
{
    try {
        std::unique_ptr<WorkerThread> worker(new WorkerThread(std::move(work)));
        // The thread runs work_ through this pointer; being on the heap, it stays put when the
        // unique_ptr moves.
        worker->thread_ = startThread(&worker->work_);
        return worker->thread_ ? std::move(worker) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

WorkerThread::~WorkerThread()
{
    // Empty if no thread started; otherwise the join must come before work_ is destroyed.
    if (thread_)
        joinThread(*thread_);
}

}  // namespace eleves
