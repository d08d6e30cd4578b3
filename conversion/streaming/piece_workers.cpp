// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_workers.h"

namespace eleves {

// Runs jobs on several threads while giving their results back in the order submitted. Each job
// sits in two queues: order_, which only the owning thread touches, and waiting_, from which
// whichever thread is free takes the oldest under the mutex. A job runs without the lock, is then
// marked done under it, and finished_ wakes the owner. As nextInOrder() runs waiting jobs itself,
// a pool that has no thread of its own still completes them.
PieceWorkers::PieceWorkers(unsigned threads)
{
    // Starting a thread takes the system a while: the first starts the
    // others, one after another, while this one goes on and jobs are run.
    if (threads > 1)
        starter_ = WorkerThread::start([this, threads] {
            // The owning thread and this one already count: of 4 threads, 2 are left to start.
            startOthers(threads - 2);
            workUntilStopped();
        });
    threads_ = starter_ ? threads : 1;
}

PieceWorkers::~PieceWorkers()
{
    abandonPending();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    // The starter first: once it is done, it starts no other.
    starter_.reset();
    others_.clear();
}

void PieceWorkers::startOthers(unsigned count)
{
    for (unsigned index = 0; index < count; ++index) {
        std::unique_ptr<WorkerThread> thread = WorkerThread::start([this] { workUntilStopped(); });
        const std::lock_guard lock(mutex_);
        if (thread)
            others_.push_back(std::move(thread));
        // Looked at after the thread is stored, so that one started while the pool stops is still
        // let go with the others.
        if (stopping_)
            return;
    }
}

void PieceWorkers::submit(Work work, std::unique_ptr<PieceResult> result)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->result = std::move(result);
    order_.push_back(job);
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
    }
    wanted_.notify_one();
}

std::unique_ptr<PieceResult> PieceWorkers::nextInOrder()
{
    const std::shared_ptr<Job> oldest = order_.front();
    order_.pop_front();
    std::unique_lock lock(mutex_);
    while (!oldest->done) {
        std::shared_ptr<Job> job = takeWaitingJob();
        if (!job) {
            // Jobs are taken oldest first, so with none waiting the oldest is under way on another
            // thread, which signals its end.
            finished_.wait(lock);
            continue;
        }
        lock.unlock();
        run(*job, ownBuffer_);
        lock.lock();
        job->done = true;
    }
    lock.unlock();
    if (oldest->failure)
        std::rethrow_exception(oldest->failure);
    return std::move(oldest->result);
}

void PieceWorkers::abandonPending() noexcept
{
    std::unique_lock lock(mutex_);
    waiting_.clear();
    // A job dropped above keeps `taken` false and is passed over at once; waiting for its `done`
    // would never end.
    for (const std::shared_ptr<Job>& job : order_)
        finished_.wait(lock, [&job] { return job->done || !job->taken; });
    order_.clear();
}

void PieceWorkers::runPieces(std::size_t first, std::size_t last, const PieceWork& work, SpareResults& spare,
                             const Take& take)
{
    // The jobs hold `work` by reference, so none may outlive this call, even when `take` or a job
    // throws.
    const PendingJobsGuard guard(*this);
    std::size_t next = first;
    const auto submitNext = [&] {
        const std::size_t piece = next++;
        submit([&work, piece](ByteBuffer& buffer, PieceResult& result) { work(piece, buffer, result); }, spare.take());
    };
    // With 4 threads, 8 pieces are given at first; then each result taken makes room for one more.
    while (next < last && pending() < 2 * std::size_t{threads()})
        submitNext();
    // Once `take` wants no more, the pieces under way are only waited for.
    bool wanted = true;
    while (pending() > 0) {
        std::unique_ptr<PieceResult> result = nextInOrder();
        wanted = wanted && take(result);
        // Null where `take` kept the result, which giveBack() ignores.
        spare.giveBack(std::move(result));
        if (wanted && next < last)
            submitNext();
    }
}

// Under the lock.
std::shared_ptr<PieceWorkers::Job> PieceWorkers::takeWaitingJob()
{
    if (waiting_.empty())
        return nullptr;
    std::shared_ptr<Job> job = std::move(waiting_.front());
    waiting_.pop_front();
    job->taken = true;
    return job;
}

void PieceWorkers::workUntilStopped()
{
    ByteBuffer buffer;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            job = takeWaitingJob();
        }
        run(*job, buffer);
        {
            const std::lock_guard lock(mutex_);
            job->done = true;
        }
        finished_.notify_all();
    }
}

void PieceWorkers::run(Job& job, ByteBuffer& buffer)
{
    try {
        job.result->rows.clear();
        job.result->ended = false;
        job.result->heldBytes = 0;
        job.work(buffer, *job.result);
    } catch (...) {
        // Kept for nextInOrder() to rethrow on the owning thread; the job still counts as done.
        job.failure = std::current_exception();
    }
}

}  // namespace eleves
