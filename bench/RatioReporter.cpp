/*
 * Collects a time per benchmark name while passing reports on to the display reporter, then prints
 * how each operation compares with its floor. ReportRuns fills order_, fastest_ and median_;
 * Finalize matches the names in order_ against the pairs and gets both times through timeOf, so it
 * has to come after the runs.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tessaline::bench {

bool RatioReporter::ReportContext(const Context& context) {
    return display_.ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.iterations == 0)
            continue; // skipped with an error
        const std::string name = run.run_name.str();
        if (std::find(order_.begin(), order_.end(), name) == order_.end())
            order_.push_back(name);
        // The adjusted time is in the run's own time unit, so a benchmark and its floor must share
        // a unit for their ratio to mean anything.
        const double time = run.GetAdjustedRealTime();
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                median_[name] = time;
            continue;
        }
        auto [it, inserted] = fastest_.emplace(name, time);
        if (!inserted)
            it->second = std::min(it->second, time);
    }
    display_.ReportRuns(runs);
}

double RatioReporter::timeOf(const std::string& name) const {
    if (const auto it = fastest_.find(name); it != fastest_.end())
        return it->second;
    if (const auto it = median_.find(name); it != median_.end())
        return it->second;
    return 0;
}

bool RatioReporter::holdsFor(const BenchPair& pair, const std::string& caseName) const {
    if (!pair.Case.empty())
        return pair.Case == caseName;
    // A pair without a case gives way to one that names this case: ExportGraphics/Tiny60000 is
    // held to 1.5, not 1.3.
    return std::none_of(pairs_.begin(), pairs_.end(), [&](const BenchPair& other) {
        return other.Operation == pair.Operation && other.Case == caseName;
    });
}

void RatioReporter::Finalize() {
    display_.Finalize();
    // Flushed first so that on a terminal the ratios follow the table; on stderr they stay
    // out of the output that tools parse.
    display_.GetOutputStream().flush();
    bool header = false;
    for (const BenchPair& pair : pairs_) {
        const std::string prefix = pair.Operation + "/";
        for (const std::string& name : order_) {
            // Searching at position 0 only makes rfind a prefix test, so ReExportGraphics/x is not
            // taken for ExportGraphics.
            if (name.rfind(prefix, 0) != 0 || !holdsFor(pair, name.substr(prefix.size())))
                continue;
            const std::string floor = pair.Floor + "/" + name.substr(prefix.size());
            const double time = timeOf(name), floorTime = timeOf(floor);
            // Either side may have no time, for instance when a filter left it out; this also
            // prevents division by zero.
            if (time <= 0 || floorTime <= 0)
                continue;
            if (!header) {
                std::fprintf(stderr, "\n%-32s %-32s %7s %6s\n", "Operation", "Floor", "Ratio",
                             "Goal");
                header = true;
            }
            const double ratio = time / floorTime;
            std::fprintf(stderr, "%-32s %-32s %6.2fx %5.1fx%s\n", name.c_str(), floor.c_str(),
                         ratio, pair.Goal, ratio > pair.Goal ? "  MISSED" : "");
        }
    }
    std::fflush(stderr);
}

} // namespace tessaline::bench
