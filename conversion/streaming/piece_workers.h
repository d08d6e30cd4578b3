// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "conversion/byte_buffer.h"
#include "conversion/streaming/piece_conversion.h"
#include "conversion/streaming/worker_thread.h"

namespace eleves {

// Runs `convert` for numbered pieces on threads of their own, and hands the
// results back in the order the pieces were given. Each thread has a buffer of
// its own that `convert` may use as it likes. Used from one thread, the owning
// thread; `convert` runs on several at once.
class PieceWorkers {
public:
    using Convert = std::function<void(std::size_t piece, ByteBuffer& buffer, PieceResult& result)>;

    // Starts up to `threads` threads: those that the system cannot start are
    // done without, and with none the pieces are converted by the thread that
    // asks for their results.
    PieceWorkers(unsigned threads, Convert convert);
    PieceWorkers(const PieceWorkers&) = delete;
    PieceWorkers& operator=(const PieceWorkers&) = delete;
    ~PieceWorkers();

    // `result` is where the piece's result goes: a fresh one, or one handed back before.
    void submit(std::size_t piece, std::unique_ptr<PieceResult> result);
    // The result of the oldest piece given; waits for it. Throws what converting
    // it threw.
    std::unique_ptr<PieceResult> nextInOrder();
    // Pieces given whose results have not been taken yet.
    std::size_t pending() const { return order_.size(); }

private:
    struct Job {
        std::size_t piece = 0;
        std::unique_ptr<PieceResult> result;
        std::exception_ptr failure;
        bool done = false;
    };

    void work();
    void run(Job& job, ByteBuffer& buffer);

    Convert convert_;
    // The owning thread's own, which only submit and nextInOrder touch: the
    // jobs in the order given, until their results are taken. No worker reads it.
    std::deque<std::shared_ptr<Job>> order_;
    // Guards the jobs that no worker has taken yet, stopping_, and each job's
    // `done`. A job's result and failure are its worker's until `done`, and
    // the owning thread's once it has seen `done` under the lock.
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    // The buffer of the asking thread, where no other thread started.
    ByteBuffer ownBuffer_;
    std::vector<std::unique_ptr<WorkerThread>> threads_;
};

}  // namespace eleves
