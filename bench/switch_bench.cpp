// A switch round trip, year screen to clock screen and back, each frame
// painted. The clock screen's load draws the disc twice, and each drawing
// holds the event thread for 0.1 s first: those pauses are counted and
// reported apart, not waited out.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "widgets_p.h"
#include "screens.h"
#include "summary.h"

namespace velorina::bench {

namespace {

void SwitchRoundTrip(benchmark::State& state) {
    PauseRecorder pauses;
    Screens screens;
    screens.yearScreen().show();
    settle();
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            clickOn(widgetOf(screens.yearScreen().ui()->Command1));
            settle();
            clickOn(widgetOf(screens.clockScreen().ui()->Command1));
            settle();
        }));
    }
    const auto perRoundTrip = benchmark::Counter::kAvgIterations;
    state.counters["mandated pauses"] = benchmark::Counter(pauses.count(), perRoundTrip);
    state.counters["mandated pauses, ms"] = benchmark::Counter(static_cast<double>(pauses.total().count()), perRoundTrip);
    screens.yearScreen().unload();
    screens.clockScreen().unload();
    settle();
}
BENCHMARK(SwitchRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kFigures = addFigure({"switch round trip, pauses apart", "SwitchRoundTrip/manual_time",
                                 "first start (in process, cold)", "FirstStart", "<= 2x", within(2)});

}  // namespace

}  // namespace velorina::bench
