#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "conversion/output_lines.h"

namespace eleves {

// A piece of an export that starts and ends where lines do, and what converting
// it gave.
struct Piece {
    std::string bytes;
    std::size_t length = 0;
    OutputLines rows;
    std::size_t heldSize = 0;
    bool ended = false;
};

// Converts pieces on threads of their own and hands them back in the order they
// were given, so that their rows can be joined as one conversion's.
class PieceWorkers {
public:
    explicit PieceWorkers(unsigned threads);
    PieceWorkers(const PieceWorkers&) = delete;
    PieceWorkers& operator=(const PieceWorkers&) = delete;
    ~PieceWorkers();

    void submit(std::unique_ptr<Piece> piece);
    // The oldest piece given, once converted; waits for it.
    std::unique_ptr<Piece> nextInOrder();
    std::size_t pending() const { return order_.size(); }

private:
    struct Slot {
        std::unique_ptr<Piece> piece;
        bool done = false;
    };

    void work();

    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Slot>> order_;
    std::deque<std::shared_ptr<Slot>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eleves
