/*
 * Collects benchmark times in milliseconds under their run names and prints them as a table of
 * figures against their floors. Figures are registered through addFigure, measurements arrive
 * through ReportRuns, and printSummary joins the two by name, so it has something to print only
 * after both. A negative number means no value throughout and prints as a dash.
 */
#include "summary.h"

#include <algorithm>
#include <cstdio>

namespace velorina::bench {

namespace {

// The list is built on the first call, so initialisers in other source files, such as kFigures,
// can add to it in whatever order they run.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

double toMs(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return value / 1e6;
        case benchmark::kMicrosecond: return value / 1e3;
        case benchmark::kMillisecond: return value;
        case benchmark::kSecond: return value * 1e3;
    }
    return value;
}

// Sorts its own copy, so the caller's repetitions keep their order. For 4, 1, 3, 2 the middle pair
// is 2 and 3, giving 2.5; an empty list gives -1.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The quartiles of the repetitions, between neighbours where they fall.
double quantile(std::vector<double> v, double q) {
    // The list must not be empty, which spreadOf ensures by asking for three values. For q = 0.75
    // over 10, 20, 30, 40, at is 2.25, so the result lies a quarter of the way from 30 to 40:
    // 32.5.
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    // At q = 1 the last value has no upper neighbour and stands in for it.
    const double above = below + 1 < v.size() ? v[below + 1] : v[below];
    return v[below] + (above - v[below]) * (at - static_cast<double>(below));
}

std::string formatMs(double ms) {
    char text[32];
    if (ms < 0) return "-";
    if (ms < 0.1)
        std::snprintf(text, sizeof text, "%.1f us", ms * 1e3);
    else if (ms < 10)
        std::snprintf(text, sizeof text, "%.3f ms", ms);
    else
        std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace

bool addFigure(Figure figure) {
    figures().push_back(std::move(figure));
    return true;
}

// Every repetition is kept for the spreads; the console shows the
// aggregates of a repeated benchmark, and a benchmark run once as it is.
void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        // Skipped before the lookup below, which would create an entry: a benchmark that only
        // failed stays unknown to find.
        if (run.error_occurred) continue;
        // The run name leaves out the aggregate's suffix, so repetitions and their median meet in
        // one entry.
        Measured& m = measured_[run.run_name.str()];
        if (run.run_type == Run::RT_Iteration) {
            m.ms.push_back(toMs(run.GetAdjustedRealTime(), run.time_unit));
            for (const auto& [name, counter] : run.counters) m.counters[name].push_back(counter.value);
        } else if (run.aggregate_name == "median") {
            m.medianMs = toMs(run.GetAdjustedRealTime(), run.time_unit);
            for (const auto& [name, counter] : run.counters) m.medianCounters[name] = counter.value;
        }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

const SummaryReporter::Measured* SummaryReporter::find(const std::string& name) const {
    auto it = measured_.find(name);
    return it == measured_.end() ? nullptr : &it->second;
}

// The reported median wins, and is the only time addOnce stores; without it the median is worked
// out from the repetitions.
double SummaryReporter::msOf(const Measured* m) { return !m ? -1 : m->medianMs >= 0 ? m->medianMs : median(m->ms); }

double SummaryReporter::spreadOf(const Measured* m) {
    if (!m || m->ms.size() < 3) return -1;
    const double middle = median(m->ms);
    // Times of 8, 10 and 12 have quartiles 9 and 11, so the spread is 2 / 10 = 0.2.
    return middle > 0 ? (quantile(m->ms, 0.75) - quantile(m->ms, 0.25)) / middle : -1;
}

namespace {

std::string formatSpread(double spread) {
    if (spread < 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", spread * 100);
    return text;
}

}  // namespace

void SummaryReporter::printSummary(std::ostream& out) const {
    char line[512];
    out << "\nSummary (medians of this run; each figure and its floor measured side by side; spread: the\n"
           "middle half of the repetitions, upper quartile minus lower, over the median; a ratio goal is not\n"
           "judged on a floor that spreads wider than "
        << kSteadyFloorSpread * 100 << "%)\n";
    // The row format below repeats these widths; change both together or the columns drift apart.
    std::snprintf(line, sizeof line, "%-46s %11s %6s  %-44s %11s %6s %8s  %-22s %s\n", "figure", "time", "spread",
                  "floor", "time", "spread", "ratio", "goal", "");
    out << line;
    for (const Figure& f : figures()) {
        const Measured* m = find(f.benchmark);
        if (!m) continue;  // filtered out of this run
        const Measured* floor = find(f.floor);
        const double ms = msOf(m), floorMs = msOf(floor), floorSpread = spreadOf(floor);
        const double ratio = (ms >= 0 && floorMs > 0) ? ms / floorMs : -1;
        std::string verdict;
        if (!f.goal.empty() && ratio >= 0) {
            // An unknown spread is -1 and passes this test, so with fewer than three repetitions
            // the ratio is still judged.
            if (f.held.onRatio && floorSpread > kSteadyFloorSpread)
                verdict = "floor unsteady";
            else
                verdict = f.held.meets(ms, ratio) ? "met" : "MISSED";
        }
        char ratioText[16] = "-";
        if (ratio >= 0) std::snprintf(ratioText, sizeof ratioText, "%.2fx", ratio);
        std::snprintf(line, sizeof line, "%-46s %11s %6s  %-44s %11s %6s %8s  %-22s %s\n", f.what.c_str(),
                      formatMs(ms).c_str(), formatSpread(spreadOf(m)).c_str(), f.floorWhat.c_str(),
                      formatMs(floorMs).c_str(), formatSpread(floorSpread).c_str(), ratioText, f.goal.c_str(),
                      verdict.c_str());
        out << line;
        std::map<std::string, double> counters = m->medianCounters;
        // Fills in only the counters that the median aggregate did not supply.
        for (const auto& [name, values] : m->counters) counters.try_emplace(name, median(values));
        for (const auto& [name, value] : counters) {
            std::snprintf(line, sizeof line, "  %-44s %11.4g\n", name.c_str(), value);
            out << line;
        }
    }
}

}  // namespace velorina::bench
