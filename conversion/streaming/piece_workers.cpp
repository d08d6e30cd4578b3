// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_workers.h"

namespace eleves {

PieceWorkers::PieceWorkers(unsigned threads, Convert convert) : convert_(std::move(convert))
{
    for (unsigned index = 0; index < threads; ++index)
        if (std::unique_ptr<WorkerThread> thread = WorkerThread::start([this] { work(); }))
            threads_.push_back(std::move(thread));
}

PieceWorkers::~PieceWorkers()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wanted_.notify_all();
    threads_.clear();
}

void PieceWorkers::submit(std::size_t piece, std::unique_ptr<PieceResult> result)
{
    auto job = std::make_shared<Job>();
    job->piece = piece;
    job->result = std::move(result);
    order_.push_back(job);
    // With no worker, the job waits in order_ for the owning thread itself.
    if (threads_.empty())
        return;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wanted_.notify_one();
}

std::unique_ptr<PieceResult> PieceWorkers::nextInOrder()
{
    const std::shared_ptr<Job> oldest = order_.front();
    order_.pop_front();
    if (threads_.empty()) {
        run(*oldest, ownBuffer_);
    } else {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&oldest] { return oldest->done; });
    }
    if (oldest->failure)
        std::rethrow_exception(oldest->failure);
    return std::move(oldest->result);
}

void PieceWorkers::work()
{
    ByteBuffer buffer;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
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
        convert_(job.piece, buffer, *job.result);
    } catch (...) {
        job.failure = std::current_exception();
    }
}

}  // namespace eleves
