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

// What a figure is held to: under a time, or within a ratio of its floor.
struct Goal {
    // Whether the figure meets it, from its time in milliseconds and its ratio to the floor.
    std::function<bool(double ms, double ratio)> meets;
    // A goal on the ratio has no verdict when the floor itself moves too much.
    bool onRatio = false;
};

inline Goal below(double limitMs) {
    return {[limitMs](double ms, double) { return ms < limitMs; }, false};
}
inline Goal within(double limit) {
    return {[limit](double, double ratio) { return ratio <= limit; }, true};
}

// A floor whose repetitions' middle half spreads wider than this, around
// their median, decides nothing: its ratios are marked so instead of met or missed.
inline constexpr double kSteadyFloorSpread = 0.20;

struct Figure {
    std::string what;
    std::string benchmark;
    std::string floorWhat;
    std::string floor;
    std::string goal;  // empty: the figure is reported, not held to a goal
    Goal held;
};

// Adds a figure to the summary; it returns true so that each benchmark file
// can add its figures where it registers its benchmarks.
bool addFigure(Figure figure);

// The console reporter, keeping the median real time of every benchmark and
// its counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // A figure measured once, outside Google Benchmark, under that name:
    // it has no spread.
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
    static double msOf(const Measured* m);
    // (upper quartile - lower quartile) / median of the repetitions; negative
    // when there were fewer than three.
    static double spreadOf(const Measured* m);
    std::map<std::string, Measured> measured_;
};

}  // namespace velorina::bench
