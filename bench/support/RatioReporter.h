#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace engine::bench {

// Prints the usual table (in colour on a terminal only, as the library's own reporter does)
// and keeps each benchmark's time per iteration in its unit, by function name, so main() can
// print our cost against the bare library's. Aggregates and failed runs are left out; of
// repeated runs the last counts.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;

    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> realTimes;
};

}  // namespace engine::bench
