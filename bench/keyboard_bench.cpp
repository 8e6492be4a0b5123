// The ring of days from the keyboard: moving the focused day, and Enter on a
// day, each up to its frame painted, next to the floors of the pointer's
// move and of the mouse's press.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "bench_support.h"
#include "platform/array_focus.h"
#include "widgets_p.h"
#include "summary.h"
#include "year/year_screen.h"

namespace velorina::bench {

namespace {

// The year screen shown maximised, the ring reached with Tab.
class RingWithTheFocus {
public:
    RingWithTheFocus() {
        screen.show();
        settle();
        key(Qt::Key_Tab);
        if (QApplication::focusWidget() != widgetOf(screen.ui()->Image1Focus)) qFatal("Tab did not reach the ring");
    }
    ~RingWithTheFocus() {
        screen.unload();
        settle();
    }
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    year::Form1Controls& ui() { return *screen.ui(); }

    velorina::ScreenList screens;

    year::YearScreen screen{screens};
};

// Right and Left in turn between days 100 and 101, so that Label1 changes
// every time and the frame moves.
void RingFocusMove(benchmark::State& state) {
    RingWithTheFocus ring;
    ring.ui().Image1Focus.setFocusedIndex(Int16(100));
    bool right = true;
    for (auto _ : state) {
        const Qt::Key k = right ? Qt::Key_Right : Qt::Key_Left;
        right = !right;
        state.SetIterationTime(secondsOf([&] { RingWithTheFocus::key(k); }));
    }
}
BENCHMARK(RingFocusMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Enter on day 90 when day 273's band shows, as the mouse's press is timed.
void RingEnter(benchmark::State& state) {
    RingWithTheFocus ring;
    if (ring.screen.ui()->form.scaleWidth() != 1920 * 15) {
        state.SkipWithError("the maximised window is not 1920 pixels wide");
        return;
    }
    for (auto _ : state) {
        ring.ui().Image1Focus.setFocusedIndex(Int16(273));
        RingWithTheFocus::key(Qt::Key_Return);
        ring.ui().Image1Focus.setFocusedIndex(Int16(90));
        state.SetIterationTime(secondsOf([&] { RingWithTheFocus::key(Qt::Key_Return); }));
    }
}
BENCHMARK(RingEnter)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool figures = [] {
    addFigure({"ring: Right or Left, frame painted", "RingFocusMove/manual_time", "bare window: title, QLabel text",
               "BareWindowMove/naming:1/manual_time", "< 1 frame (16.7 ms)", below(16.7)});
    addFigure({"ring: Enter on day 90 after day 273", "RingEnter/manual_time", "bare window: band filled, frame painted",
               "BandFrame/day:90/manual_time", "< 1 frame (16.7 ms)", below(16.7)});
    return true;
}();

}  // namespace

}  // namespace velorina::bench
