#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace tessaline::bench {

// An operation, the floor it is measured against, and how many times slower it may be. A pair
// that names a case holds for that case alone; one without holds for every other case.
struct BenchPair {
    std::string Operation;
    std::string Floor;
    double Goal;
    std::string Case = {};
};

// Passes everything on to the display reporter that --benchmark_format chose, so stdout holds
// that format alone (JSON stays JSON), and afterwards writes to stderr one line per case that
// divides the operation's time by its floor's. With repetitions, each benchmark's fastest run
// counts; when only aggregates are reported, its median does.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    RatioReporter(benchmark::BenchmarkReporter& display, std::vector<BenchPair> pairs)
        : display_(display), pairs_(std::move(pairs)) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    double timeOf(const std::string& name) const; // 0 when the benchmark did not run
    bool holdsFor(const BenchPair& pair, const std::string& caseName) const;

    benchmark::BenchmarkReporter& display_;
    std::vector<BenchPair> pairs_;
    std::vector<std::string> order_;        // benchmark names as they were reported
    std::map<std::string, double> fastest_; // name -> real time per iteration
    std::map<std::string, double> median_;  // name -> median aggregate
};

} // namespace tessaline::bench
