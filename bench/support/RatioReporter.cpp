/*
 * Stores the adjusted CPU and real times of plain iteration runs, then hands the unfiltered list
 * to the base class, so failed runs and aggregates still reach the printed table.
 */
#include "bench/support/RatioReporter.h"

#include <unistd.h>

#include <cstdio>

namespace engine::bench {

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
            realTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

}  // namespace engine::bench
