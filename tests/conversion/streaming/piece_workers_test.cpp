// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace eleves {
namespace {

// A job whose rows name it, after work that takes longer for some jobs than
// for others, so that they finish out of order.
PieceWorkers::Work namingJob(std::size_t number)
{
    return [number](ByteBuffer&, PieceResult& result) {
        std::string row = std::to_string(number);
        for (std::size_t round = 0; round < (number % 7) * 2000; ++round)
            row[0] = static_cast<char>(row[0] ^ (round & 1));
        result.rows.appendRow(row);
    };
}

std::string rowOf(std::size_t number)
{
    return std::to_string(number) + "\r\n";
}

TEST(PieceWorkers, handResultsBackInTheOrderGivenWhateverTheThreads)
{
    for (const unsigned threads : {1u, 2u, 5u}) {
        PieceWorkers workers(threads);
        EXPECT_GE(workers.threads(), 1u);
        EXPECT_LE(workers.threads(), threads);
        std::size_t given = 0;
        for (std::size_t taken = 0; taken < 300; ++taken) {
            while (given < 300 && workers.pending() < 8)
                workers.submit(namingJob(given++), std::make_unique<PieceResult>());
            ASSERT_EQ(workers.nextInOrder()->rows.wholeText(), rowOf(taken)) << threads << " threads";
        }
        EXPECT_EQ(workers.pending(), 0u);
    }
}

TEST(PieceWorkers, runJobsOnTheOwningThreadWhenItIsTheOnlyOne)
{
    PieceWorkers workers(1);
    EXPECT_EQ(workers.threads(), 1u);
    std::thread::id ranOn;
    workers.submit([&ranOn](ByteBuffer&, PieceResult&) { ranOn = std::this_thread::get_id(); },
                   std::make_unique<PieceResult>());
    workers.nextInOrder();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(PieceWorkers, throwAJobsFailureWhenItsResultIsAskedFor)
{
    PieceWorkers workers(3);
    for (std::size_t number = 0; number < 6; ++number)
        workers.submit(number == 3 ? PieceWorkers::Work([](ByteBuffer&, PieceResult&) { throw std::runtime_error("3"); })
                                   : namingJob(number),
                       std::make_unique<PieceResult>());
    for (std::size_t number = 0; number < 3; ++number)
        EXPECT_EQ(workers.nextInOrder()->rows.wholeText(), rowOf(number));
    EXPECT_THROW(workers.nextInOrder(), std::runtime_error);
    EXPECT_EQ(workers.nextInOrder()->rows.wholeText(), rowOf(4));
}

// The pieces' results come in order, no piece's after `take` wanted no more,
// and no more pieces are given than two a thread past that one.
TEST(PieceWorkers, runPiecesInOrderUntilNoMoreAreWanted)
{
    for (const unsigned threads : {1u, 4u}) {
        PieceWorkers workers(threads);
        SpareResults spare;
        std::vector<std::size_t> taken;
        std::atomic<std::size_t> run{0};
        workers.runPieces(
            10, 200,
            [&run](std::size_t piece, ByteBuffer& buffer, PieceResult& result) {
                ++run;
                namingJob(piece)(buffer, result);
            },
            spare,
            [&taken](std::unique_ptr<PieceResult>& result) {
                taken.push_back(std::stoul(std::string(result->rows.wholeText())));
                return taken.size() < 50;
            });
        std::vector<std::size_t> expected(50);
        for (std::size_t index = 0; index < expected.size(); ++index)
            expected[index] = 10 + index;
        EXPECT_EQ(taken, expected) << threads << " threads";
        EXPECT_LE(run.load(), 50 + 2 * std::size_t{workers.threads()}) << threads << " threads";
        EXPECT_EQ(workers.pending(), 0u);
    }
}

// What the jobs refer to may go once the pending jobs are abandoned: the one
// under way has finished by then, and none runs afterwards.
TEST(PieceWorkers, abandonThePendingJobsOnlyOnceNoneIsUnderWay)
{
    PieceWorkers workers(2);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    std::atomic<bool> blockingJobDone{false};
    std::atomic<int> othersRun{0};
    workers.submit(
        [&](ByteBuffer&, PieceResult&) {
            started.set_value();
            released.wait();
            blockingJobDone = true;
        },
        std::make_unique<PieceResult>());
    for (int job = 0; job < 20; ++job)
        workers.submit([&othersRun](ByteBuffer&, PieceResult&) { ++othersRun; }, std::make_unique<PieceResult>());
    if (workers.threads() < 2)
        GTEST_SKIP() << "no thread could be started";
    started.get_future().wait();
    std::thread releaser([&release] { release.set_value(); });
    workers.abandonPending();
    EXPECT_TRUE(blockingJobDone);
    EXPECT_EQ(workers.pending(), 0u);
    const int runBefore = othersRun;
    releaser.join();
    // Given again after the abandon, the pool works as before.
    workers.submit(namingJob(7), std::make_unique<PieceResult>());
    EXPECT_EQ(workers.nextInOrder()->rows.wholeText(), rowOf(7));
    EXPECT_EQ(othersRun, runBefore);
}

}  // namespace
}  // namespace eleves
