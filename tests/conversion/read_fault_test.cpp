// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Reads and writes that the system makes fail or stall, and exports that another
// program changes while they are read, on every way of loading an export: a
// failed read is never taken for the end of the data, nor a changed export for
// the one that was opened, an existing target stays as it was, and a read or
// write that only has to wait gives the exact bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "conversion/read_up_to.h"
#include "conversion/export_conversion.h"
#include "conversion/streaming/streamed_student_file.h"
#include "conversion/input_lines.h"
#include "conversion/student_file.h"
#include "tests/support/case_name.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/fault_injection.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::Fault;
using test::failureMessage;
using test::InjectedFault;
using test::readFileBytes;
using test::TempDir;

// Some kilobytes of every kind of line, so that a fault can strike part-way.
std::string faultyExport()
{
    std::string text;
    for (int copy = 0; copy < 8; ++copy)
        text += test::namedExports().mixedBreaks + test::namedExports().longField + "A;B;C;Eleve;E;F;G;H;I;J;K;L;\n";
    return text;
}

// The ways an export is read: whole into the window's line list; streamed in
// order; in pieces read at their own offsets on several threads; as a pipe is,
// in order with no size known, cut into pieces that threads convert; and, for
// an export larger than half the capacity, its held size counted on the
// threads before its pieces are converted.
enum class Way { LineList, Streamed, Pieces, PipeOnThreads, PreCounted };
constexpr Way kEveryWay[] = {Way::LineList, Way::Streamed, Way::Pieces, Way::PipeOnThreads, Way::PreCounted};

std::string convertWith(Way way, const std::string& exportPath, std::size_t exportSize, const std::string& targetPath)
{
    if (way == Way::LineList) {
        InputLines lines;
        const std::string outcome = failureMessage([&] { lines.loadFromFile(exportPath); });
        if (outcome != "(no failure)") {
            EXPECT_EQ(lines.lineCount(), 0u) << "a failed load leaves the list empty";
            return outcome;
        }
        OutputLines rows;
        convertExport(lines, rows);
        saveStudentFile(targetPath, rows.wholeText());
        return outcome;
    }
    const ConversionPieces pieces = way == Way::Streamed ? test::kInOrder : test::kTinyPieces;
    // Past half the capacity, the held size decides; this export's fits.
    const std::size_t capacity = way == Way::PreCounted ? 2 * exportSize - 1 : InputLines::kLargestCapacity;
    return failureMessage([&] {
        streamStudentFile(way == Way::PipeOnThreads ? test::asPipe(exportPath) : openExportFile(exportPath), {targetPath},
                          capacity, pieces);
    });
}

struct ReadFaultCase {
    const char* name;
    Fault fault;
    std::size_t from;
    bool fails;
};

bool changesTheFile(Fault fault)
{
    return fault == Fault::CutAfterFirstRead || fault == Fault::RewrittenAfterFirstRead;
}

class ReadFaults : public testing::TestWithParam<ReadFaultCase> {};

TEST_P(ReadFaults, failTheLoadWithTheExportsNameOrGiveTheExactBytes)
{
    const TempDir dir;
    const std::string text = faultyExport();
    for (const Way way : kEveryWay) {
        SCOPED_TRACE(static_cast<int>(way));
        // A pipe has no file that another program could change under it.
        if (way == Way::PipeOnThreads && changesTheFile(GetParam().fault))
            continue;
        const std::string exportPath = dir.write("export.csv", text);
        dir.age("export.csv");
        dir.write("eleves.csv", "kept");
        const std::size_t filesBefore = test::countOpenFilesIn(dir.path(""));
        std::string outcome;
        {
            const InjectedFault fault(GetParam().fault, exportPath, GetParam().from);
            outcome = convertWith(way, exportPath, text.size(), dir.path("eleves.csv"));
        }
        EXPECT_EQ(test::countOpenFilesIn(dir.path("")), filesBefore);
        if (!GetParam().fails) {
            EXPECT_EQ(outcome, "(no failure)");
            EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversion(text));
            continue;
        }
        EXPECT_EQ(outcome, "Impossible d'ouvrir le fichier " + exportPath);
        EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), "kept") << "the export was not had whole: the target stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReadFaults,
    testing::Values(ReadFaultCase{"errorOnTheFirstRead", Fault::ReadError, 0, true},
                    ReadFaultCase{"errorPartWay", Fault::ReadError, 1500, true},
                    ReadFaultCase{"errorOnTheLastByte", Fault::ReadError, faultyExport().size() - 1, true},
                    ReadFaultCase{"cutAfterTheFirstRead", Fault::CutAfterFirstRead, 1000, true},
                    ReadFaultCase{"emptiedAfterTheFirstRead", Fault::CutAfterFirstRead, 0, true},
                    ReadFaultCase{"rewrittenAfterTheFirstRead", Fault::RewrittenAfterFirstRead, 0, true},
                    ReadFaultCase{"nothingToReadYet", Fault::TryAgainOnce, 0, false},
                    ReadFaultCase{"oneByteAtATime", Fault::OneByteReads, 0, false}),
    test::CaseName());

TEST(WriteFaults, aFullNonBlockingTargetIsWaitedForAndAnInterruptedCloseHasClosed)
{
    const TempDir dir;
    const std::string text = faultyExport();
    const std::string exportPath = dir.write("export.csv", text);
    for (const Fault fault : {Fault::WriteTryAgainOnce, Fault::InterruptedClose}) {
        SCOPED_TRACE(test::faultName(fault));
        const std::string target = dir.write("eleves.csv", "old");
        const std::size_t filesBefore = test::countOpenFilesIn(dir.path(""));
        {
            const InjectedFault injected(fault, target);
            saveStudentFile(target, text);
            EXPECT_EQ(readFileBytes(target), text);
            streamStudentFile(openExportFile(exportPath), {target});
        }
        EXPECT_EQ(readFileBytes(target), test::plainConversion(text));
        EXPECT_EQ(test::countOpenFilesIn(dir.path("")), filesBefore);
    }
}

TEST(Fifos, theWindowsWaysNeverWaitForTheProgramAtTheOtherEnd)
{
    const TempDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    InputLines lines;
    lines.loadFromText("Memo1");
    // Nobody writes to it: it opens at once and reads as empty.
    lines.loadFromFile(fifo);
    EXPECT_EQ(lines.lineCount(), 0u);
    // Nobody reads it: the save fails at once.
    EXPECT_EQ(failureMessage([&] { saveStudentFile(fifo, "rows"); }), "Impossible de créer le fichier " + fifo);
}

TEST(Fifos, theToolsWayWaitsForItsReaderAndWritesToIt)
{
    const TempDir dir;
    const std::string text = faultyExport();
    const std::string exportPath = dir.write("export.csv", text);
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        const ExportFile file = openExportFile(fifo);
        received = readUpTo(file.descriptor.get(), SIZE_MAX).view();
    });
    streamStudentFile(openExportFile(exportPath), {fifo});
    reader.join();
    EXPECT_EQ(received, test::plainConversion(text));
}

}  // namespace
}  // namespace eleves
