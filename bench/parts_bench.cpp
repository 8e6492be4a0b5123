// What the parts of a surface widget cost on their own: the drawing store shading the
// year's widest night band with no widget to show it, and the windowless host
// finding what lies under the pointer among the year's 365 markers.

#include <benchmark/benchmark.h>

#include <QWidget>

#include "bench_support.h"
#include "canvas/surface_widget.h"
#include "canvas/windowless_host.h"
#include "widgets_p.h"
#include "paint/surface_pixels.h"
#include "year/year_geometry.h"
#include "year/year_screen.h"

namespace velorina::bench {

namespace {

constexpr QRgb kNight = qRgb(80, 0, 85);

class CountingView : public detail::PixelsView {
public:
    void pixelsChanged(const QRect&) override { ++changes; }
    void clearingOwed() override {}
    long changes = 0;
};

// The band of day 90 drawn as the press handler draws it, one line to each
// twip of height, into a store fitted to a 1920 x 1080 window, after the band
// of day 273.
void DrawingBand(benchmark::State& state) {
    CountingView view;
    detail::SurfacePixels drawing(view);
    drawing.setBackground(0xFFC0FFFF);
    drawing.fit(QSize(1920, 1080), 1);
    const Twips W = 1920 * 15, H = 1080 * 15;
    const auto band = [&](int day) {
        drawing.clear();
        const Twips end = *year::bandEnd(Int16::from(day), W);
        for (Twips y = 0; y <= H; ++y)
            if (!drawing.repeatsRowLine(0, y, end, y, kNight, 1)) drawing.drawRowLine(0, y, end, y, kNight, 1);
        drawing.completeClearing();
    };
    for (auto _ : state) {
        state.PauseTiming();
        band(273);
        state.ResumeTiming();
        band(90);
    }
    benchmark::DoNotOptimize(view.changes);
}
BENCHMARK(DrawingBand)->Unit(benchmark::kMillisecond);

// The host's hit test at a marker and at the background, topmost first.
void HostHitTest(benchmark::State& state) {
    velorina::ScreenList screens;
    year::YearScreen screen{screens};
    screen.show();
    settle();
    QWidget* window = windowOf(screen.ui()->form);
    const auto& host = static_cast<SurfaceWidget*>(window)->windowless();
    const QPoint marker = exposedPoint(screen.ui()->Image1[Int16(90)]);
    const QPoint empty(window->width() / 2, window->height() / 2);
    const QPoint at = state.range(0) ? marker : empty;
    for (auto _ : state) benchmark::DoNotOptimize(host.itemAt(at));
    if (!host.itemAt(marker)) state.SkipWithError("no marker at its own point");
    screen.unload();
    settle();
}
BENCHMARK(HostHitTest)->ArgName("marker")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace velorina::bench
