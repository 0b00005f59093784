#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace tessaline::bench {

// An operation, the floor it is measured against, and how many times slower it may be.
struct BenchPair {
    std::string Operation;
    std::string Floor;
    double Goal;
};

// The console report, followed by one line per case that divides the operation's time by its
// floor's. With repetitions, each benchmark's fastest run counts.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<BenchPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<BenchPair> pairs_;
    std::map<std::string, double> fastest_; // benchmark name -> real time per iteration
};

} // namespace tessaline::bench
