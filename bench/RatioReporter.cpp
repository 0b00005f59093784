#include "RatioReporter.h"

#include <cstdio>

namespace tessaline::bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.iterations == 0)
            continue;
        const std::string name = run.run_name.str();
        const double time = run.GetAdjustedRealTime();
        auto [it, inserted] = fastest_.emplace(name, time);
        if (!inserted && time < it->second)
            it->second = time;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const BenchPair& pair : pairs_) {
        const std::string prefix = pair.Operation + "/";
        for (const auto& [name, time] : fastest_) {
            if (name.rfind(prefix, 0) != 0)
                continue;
            const std::string suffix = name.substr(prefix.size());
            const auto floor = fastest_.find(pair.Floor + "/" + suffix);
            if (floor == fastest_.end() || floor->second <= 0)
                continue;
            if (!header) {
                std::printf("\n%-28s %-28s %7s %6s\n", "Operation", "Floor", "Ratio", "Goal");
                header = true;
            }
            const double ratio = time / floor->second;
            std::printf("%-28s %-28s %6.2fx %5.1fx%s\n", name.c_str(), floor->first.c_str(), ratio,
                        pair.Goal, ratio > pair.Goal ? "  MISSED" : "");
        }
    }
    std::fflush(stdout);
}

} // namespace tessaline::bench
