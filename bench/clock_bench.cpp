// The clock screen: one drawing of the day and night disc with its pause
// taken out, and one tick of the clock with the repaint it asks for.

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "bench_support.h"
#include "clock/clock_screen.h"
#include "clock/draw_phase_disc.h"
#include "clock/phase_disc.h"
#include "widgets_p.h"
#include "summary.h"
#include "tests/support/pixels.h"

namespace velorina::bench {

namespace {

// The clock screen shown maximised, its timer stopped so that only the
// benchmark ticks it, and every pause counted instead of waited out.
class ShownClock {
public:
    ShownClock() {
        screen.show();
        settle();
        ui().Timer1.setEnabled(false);
    }
    ~ShownClock() {
        screen.unload();
        settle();
    }
    clock::Form2Controls& ui() { return *screen.ui(); }

    PauseRecorder pauses;
    velorina::ScreenList screens;
    clock::ClockScreen screen{screens};
};

void PhaseDisc(benchmark::State& state) {
    ShownClock clock;
    PictureBox& pic = clock.ui().PicLuna;
    const double W = pic.scaleWidth(), H = pic.scaleHeight(), degrees = static_cast<double>(state.range(0));
    const int before = clock.pauses.count();
    for (auto _ : state) clock::DrawPhaseDisc(pic, W / 2, H / 2, degrees, W / 3);
    state.counters["pauses"] = benchmark::Counter(clock.pauses.count() - before, benchmark::Counter::kAvgIterations);
    settle();
}
BENCHMARK(PhaseDisc)->ArgName("degrees")->Arg(45)->Arg(140)->Unit(benchmark::kMicrosecond);

QColor toQColor(Color c) { return QColor(c.red(), c.green(), c.blue()); }

// The floor: the disc's three shapes straight from QPainter into an image of
// the drawing's size and resolution, one painter for all three: the full circle, the half disc and
// the ellipse, each outlined and filled in its own colour.
void RawDiscShapes(benchmark::State& state) {
    ShownClock clock;
    PictureBox& pic = clock.ui().PicLuna;
    const int degrees = static_cast<int>(state.range(0));
    const std::optional<clock::DiscCase> c = clock::discCase(degrees);
    const double s = 1.0 / kTwipsPerPixel, R = pic.scaleWidth() / 3.0 * s;
    const QPointF centre(testing_support::toPixel(pic.scaleWidth() / 2.0) + 0.5,
                     testing_support::toPixel(pic.scaleHeight() / 2.0) + 0.5);
    const QRectF disc(centre.x() - R, centre.y() - R, 2 * R, 2 * R);
    const QRectF ellipse(centre.x() - R, centre.y() - R * c->share, 2 * R, 2 * R * c->share);
    const int startDeg = degrees < 90 ? 0 : 180;  // the upper half, or the lower
    const QWidget* box = widgetOf(pic);
    const double dpr = box->devicePixelRatioF();
    QImage image((QSizeF(box->contentsRect().size()) * dpr).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        p.setPen(toQColor(c->full));
        p.setBrush(toQColor(c->full));
        p.drawEllipse(disc);
        p.setPen(toQColor(c->half));
        p.setBrush(toQColor(c->half));
        p.drawPie(disc, startDeg * 16, 180 * 16);
        p.drawEllipse(ellipse);
    }
}
BENCHMARK(RawDiscShapes)->ArgName("degrees")->Arg(45)->Arg(140)->Unit(benchmark::kMicrosecond);

// One tick as the timer delivers it: the hub, the three hands and the
// readout set, then the frame painted. The clock moves on a second a tick.
void ClockTick(benchmark::State& state) {
    ShownClock clock;
    SteppingClock time;
    clock.screen.timer1Timer();
    settle();
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            clock.screen.timer1Timer();
            settle();
        }));
    }
}
BENCHMARK(ClockTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor: the whole picture box painted once, with the numerals and the
// hands on it.
void PictureBoxRepaint(benchmark::State& state) {
    ShownClock clock;
    QWidget* box = widgetOf(clock.ui().PicLuna);
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            box->update();
            settle();
        }));
    }
}
BENCHMARK(PictureBoxRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

const bool kFigures = [] {
    addFigure({"DrawPhaseDisc 45, pause taken out", "PhaseDisc/degrees:45", "the three raw QPainter shapes",
               "RawDiscShapes/degrees:45", "<= 2x", within(2)});
    addFigure({"DrawPhaseDisc 140, pause taken out", "PhaseDisc/degrees:140", "the three raw QPainter shapes",
               "RawDiscShapes/degrees:140", "<= 2x", within(2)});
    addFigure({"clock tick with its repaint", "ClockTick/manual_time", "picture box repainted once",
               "PictureBoxRepaint/manual_time", "< 0.5 ms", below(0.5)});
    return true;
}();

}  // namespace

}  // namespace velorina::bench
