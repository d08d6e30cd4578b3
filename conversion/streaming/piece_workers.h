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
#include <vector>

#include "conversion/byte_buffer.h"
#include "conversion/streaming/piece_result.h"
#include "conversion/streaming/spare_results.h"
#include "conversion/streaming/worker_thread.h"

namespace eleves {

// The threads that a conversion works on: jobs given in order, run on threads
// of the pool's own and on the owning thread while it waits, their results
// handed back in the order given. Each thread has a buffer of its own that a
// job may use as it likes. Used from one thread, the owning thread; jobs run
// on several at once.
class PieceWorkers {
public:
    using Work = std::function<void(ByteBuffer& buffer, PieceResult& result)>;
    using PieceWork = std::function<void(std::size_t piece, ByteBuffer& buffer, PieceResult& result)>;
    // Takes the next result in order; false: no more pieces are wanted.
    using Take = std::function<bool(std::unique_ptr<PieceResult>& result)>;

    // Works on up to `threads` threads, the owning thread included: starts
    // one, which starts the others, and goes on with those that the system
    // could start.
    explicit PieceWorkers(unsigned threads);
    PieceWorkers(const PieceWorkers&) = delete;
    PieceWorkers& operator=(const PieceWorkers&) = delete;
    // Drops the jobs that no thread has taken and waits for the others.
    ~PieceWorkers();

    // The threads that run jobs, the owning thread included, or that the
    // first is starting: at least one. Where the system starts no more, the
    // jobs are run on fewer.
    unsigned threads() const { return threads_; }

    // `result` is where the job's result goes: a fresh one, or one handed back before.
    void submit(Work work, std::unique_ptr<PieceResult> result);
    // The result of the oldest job given. Until it is done, this thread runs
    // jobs that no thread has taken yet. Throws what the job threw.
    std::unique_ptr<PieceResult> nextInOrder();
    // Jobs given whose results have not been taken yet.
    std::size_t pending() const { return order_.size(); }
    // Drops the jobs that no thread has taken and waits for those under way:
    // for a caller whose jobs refer to what is about to go.
    void abandonPending() noexcept;

    // Runs `work` for pieces [first, last), two a thread under way so that each
    // finds its next piece waiting, and hands their results to `take` in the
    // order of the pieces, then back to `spare`. Gives out no more pieces once
    // `take` returns false; returns once every piece given is done.
    void runPieces(std::size_t first, std::size_t last, const PieceWork& work, SpareResults& spare, const Take& take);

private:
    struct Job {
        Work work;
        std::unique_ptr<PieceResult> result;
        std::exception_ptr failure;
        bool taken = false;
        bool done = false;
    };

    void startOthers(unsigned count);
    void workUntilStopped();
    std::shared_ptr<Job> takeWaitingJob();
    static void run(Job& job, ByteBuffer& buffer);

    // The owning thread's own, which no other thread reads: the jobs in the
    // order given, until their results are taken.
    std::deque<std::shared_ptr<Job>> order_;
    // Guards `waiting_`, `stopping_`, `others_` and each job's `taken` and `done`. A job's
    // result and failure belong to the thread that took it until it is done,
    // and to the owning thread once it has seen `done` under the lock.
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> waiting_;
    bool stopping_ = false;
    // The owning thread's buffer.
    ByteBuffer ownBuffer_;
    unsigned threads_ = 1;
    // The first thread, which starts the others.
    std::unique_ptr<WorkerThread> starter_;
    std::vector<std::unique_ptr<WorkerThread>> others_;
};

// Until it goes, the jobs given to `workers` may refer to what the scope that
// holds it holds: on a failure, it abandons the jobs still pending.
class PendingJobsGuard {
public:
    explicit PendingJobsGuard(PieceWorkers& workers) : workers_(workers) {}
    PendingJobsGuard(const PendingJobsGuard&) = delete;
    PendingJobsGuard& operator=(const PendingJobsGuard&) = delete;
    ~PendingJobsGuard() { workers_.abandonPending(); }

private:
    PieceWorkers& workers_;
};

}  // namespace eleves
