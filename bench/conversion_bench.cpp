// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Load, convert and save through the library, on the exports named on the
// command line: the window's way (the whole export as lines) and the
// command-line tool's (in pieces). Usage: conversion_bench EXPORT... [benchmark flags]

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "conversion/export_conversion.h"
#include "conversion/streaming/streamed_student_file.h"
#include "conversion/student_file.h"

namespace {

// Measures the same conversion two ways for each path, in benchmarks that main registers before
// running them. Both leave their timed loop through reportThroughput, which turns file size and
// line count into rates. They also write to this one path, which main removes at the end, so two
// runs of the program at once would write to the same file.
const std::string kSaved = "/tmp/eleves-bench-saved.csv";

// Gives 0 when stat fails, so the throughput then reads as zero and the run goes on.
std::size_t sizeOf(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

void reportThroughput(benchmark::State& state, const std::string& path, std::size_t lines)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sizeOf(path)));
    // kIsRate divides the lines of all iterations by the elapsed time, and kInvert turns that into
    // seconds per line: 1,000 lines, 10 times, in 0.01 s give 0.000001.
    state.counters["ns_per_line"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void wholeExport(benchmark::State& state, const std::string& path)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        eleves::InputLines input;
        input.loadFromFile(path);
        eleves::OutputLines output;
        eleves::convertExport(input, output);
        eleves::saveStudentFile(kSaved, output.wholeText());
        lines = input.lineCount();
    }
    reportThroughput(state, path, lines);
}

void inPieces(benchmark::State& state, const std::string& path)
{
    // Counted ahead of the timed loop, so that this load stays out of the measure.
    eleves::InputLines counted;
    counted.loadFromFile(path);
    for (auto _ : state)
        eleves::streamStudentFile(eleves::openExportFile(path), {kSaved});
    reportThroughput(state, path, counted.lineCount());
}

}  // namespace

int main(int argc, char* argv[])
{
    // Takes the flags it knows out of argv and lowers argc; what remains is read as paths.
    benchmark::Initialize(&argc, argv);
    for (int index = 1; index < argc; ++index) {
        const std::string path = argv[index];
        benchmark::RegisterBenchmark(("whole/" + path).c_str(), wholeExport, path)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("pieces/" + path).c_str(), inPieces, path)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    std::remove(kSaved.c_str());
    return 0;
}
