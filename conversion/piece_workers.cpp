/*
 * Converts pieces on several threads and returns them in submission order. One slot per piece is
 * shared by order_, which keeps that order, and queue_, which holds what no thread has taken.
 * Conversion runs outside the lock. As pending() reads order_ without locking, submit, nextInOrder
 * and pending belong on one thread.
 */
#include "conversion/piece_workers.h"

#include "conversion/export_stream.h"

namespace eleves {

PieceWorkers::PieceWorkers(unsigned threads)
{
    for (unsigned index = 0; index < threads; ++index)
        threads_.emplace_back([this] { work(); });
}

PieceWorkers::~PieceWorkers()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void PieceWorkers::submit(std::unique_ptr<Piece> piece)
{
    auto slot = std::make_shared<Slot>();
    slot->piece = std::move(piece);
    {
        const std::lock_guard lock(mutex_);
        order_.push_back(slot);
        queue_.push_back(std::move(slot));
    }
    wanted_.notify_one();
}

std::unique_ptr<Piece> PieceWorkers::nextInOrder()
{
    std::unique_lock lock(mutex_);
    // Needs a pending piece: front() of an empty deque is undefined. Later pieces may finish
    // first, but wait their turn.
    const std::shared_ptr<Slot> oldest = order_.front();
    finished_.wait(lock, [&oldest] { return oldest->done; });
    order_.pop_front();
    return std::move(oldest->piece);
}

void PieceWorkers::work()
{
    for (;;) {
        std::shared_ptr<Slot> slot;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone ends no thread: pieces still queued are converted first, so the
            // destructor's joins wait for them.
            if (queue_.empty())
                return;
            slot = std::move(queue_.front());
            queue_.pop_front();
        }
        Piece& piece = *slot->piece;
        piece.rows.clear();
        ExportStream stream(piece.rows);
        stream.convertLines(std::string_view(piece.bytes.data(), piece.length));
        piece.heldSize = stream.heldSize();
        piece.ended = stream.ended();
        {
            const std::lock_guard lock(mutex_);
            slot->done = true;
        }
        finished_.notify_all();
    }
}

}  // namespace eleves
