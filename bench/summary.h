#pragma once

// The table printed after the benchmarks: each figure next to its floor,
// measured in the same run, as a ratio, with the goal it is held to.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace velorina::bench {

struct Figure {
    std::string what;
    std::string benchmark;
    std::string floorWhat;
    std::string floor;
    std::string goal;  // empty: the figure is reported, not held to a goal
    // Whether the figure meets its goal, from its time in milliseconds and its ratio to the floor.
    std::function<bool(double ms, double ratio)> meets;
};

// Goals: under a time in milliseconds, or within a ratio of the floor.
inline std::function<bool(double, double)> below(double limitMs) {
    return [limitMs](double ms, double) { return ms < limitMs; };
}
inline std::function<bool(double, double)> within(double limit) {
    return [limit](double, double ratio) { return ratio <= limit; };
}

// Adds a figure to the summary; it returns true so that each benchmark file
// can add its figures where it registers its benchmarks.
bool addFigure(Figure figure);

// The console reporter, keeping the median real time of every benchmark and
// its counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // A figure measured once, outside Google Benchmark, under that name.
    void addOnce(const std::string& name, double ms) { measured_[name].medianMs = ms; }
    // Prints the summary. A missed goal is reported, never a failure: speed
    // is measured here, not asserted.
    void printSummary(std::ostream& out) const;

private:
    struct Measured {
        std::vector<double> ms;  // one per repetition
        std::map<std::string, std::vector<double>> counters;
        double medianMs = -1;  // from the median aggregate, when there is one
        std::map<std::string, double> medianCounters;
    };
    const Measured* find(const std::string& name) const;
    std::map<std::string, Measured> measured_;
};

}  // namespace velorina::bench
