// The year screen: its load, pointer moves over a marker and over the
// background, and presses that shade the widest and the narrowest night band.

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "bench_support.h"
#include "widgets_p.h"
#include "summary.h"
#include "tests/support/pixels.h"
#include "year/year_geometry.h"
#include "year/year_screen.h"

namespace velorina::bench {

namespace {

constexpr QRgb kNight = qRgb(80, 0, 85);
constexpr int kMarkers = 365;

// The year screen shown maximised, as the program opens it.
class ShownYear {
public:
    ShownYear() {
        screen.show();
        settle();
    }
    ~ShownYear() {
        screen.unload();
        settle();
    }
    year::Form1Controls& ui() { return *screen.ui(); }
    QWidget* window() { return windowOf(ui().form); }
    QPoint marker(int n) { return exposedPoint(ui().Image1[Int16::from(n)]); }

    velorina::ScreenList screens;

    year::YearScreen screen{screens};
};

// A point of the window that no control covers, searched from a corner.
QPoint backgroundPoint(QWidget* window, QPoint from) {
    for (int d = 0; d < 400; ++d)
        if (!window->childAt(from.x() + d, from.y() + d)) return from + QPoint(d, d);
    qFatal("no background near the corner");
}

// Times a step that opens the year screen; the unload after it is not timed.
template <typename Step>
void timeOpening(benchmark::State& state, Step step) {
    velorina::ScreenList screens;
    year::YearScreen screen{screens};
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] { step(screen); }));
        screen.unload();
        settle();
    }
}

void YearLoad(benchmark::State& state) {
    timeOpening(state, [](year::YearScreen& screen) { screen.load(); });
}
BENCHMARK(YearLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// A window with as many child widgets as the ring has markers, placed and
// shown as the Load handler places and shows them.
void BareWidgets(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* top = nullptr;
        state.SetIterationTime(secondsOf([&] {
            top = new QWidget;
            top->resize(792, 573);
            for (int i = 0; i < kMarkers; ++i) {
                auto* w = new QWidget(top);
                w->setGeometry(i % 90 * 8, i / 90 * 40, 8, 32);
                w->setVisible(true);
            }
        }));
        delete top;
    }
}
BENCHMARK(BareWidgets)->UseManualTime()->Unit(benchmark::kMillisecond);

// Starting, inside the process and warm: load, show maximised, first frame painted.
void YearShow(benchmark::State& state) {
    timeOpening(state, [](year::YearScreen& screen) {
        screen.show();
        settle();
    });
}
BENCHMARK(YearShow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareWindowShow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* window = nullptr;
        state.SetIterationTime(secondsOf([&] {
            window = new QWidget;
            window->setAutoFillBackground(true);
            window->showMaximized();
            settle();
        }));
        delete window;
        settle();
    }
}
BENCHMARK(BareWindowShow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Moves back and forth between two points of the window, each move timed
// up to its frame painted.
void alternateMoves(benchmark::State& state, QWidget* window, QPoint a, QPoint b) {
    moveTo(window, a);
    settle();
    bool atA = true;
    for (auto _ : state) {
        const QPoint to = atA ? b : a;
        atA = !atA;
        state.SetIterationTime(secondsOf([&] {
            moveTo(window, to);
            settle();
        }));
    }
}

// Between two markers, so that the date label changes every time.
void PointerOverMarker(benchmark::State& state) {
    ShownYear year;
    alternateMoves(state, year.window(), year.marker(100), year.marker(101));
}
BENCHMARK(PointerOverMarker)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PointerOverBackground(benchmark::State& state) {
    ShownYear year;
    alternateMoves(state, year.window(), backgroundPoint(year.window(), QPoint(4, 4)),
                   backgroundPoint(year.window(), QPoint(12, 4)));
}
BENCHMARK(PointerOverBackground)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of both moves: a bare maximised window whose own move handler
// sets its title and, when asked, a 24-point label's text, as the year
// screen does.
class BareNamingWindow : public QWidget {
public:
    explicit BareNamingWindow(bool naming) : naming_(naming), label_(this) {
        setMouseTracking(true);
        setAutoFillBackground(true);
        label_.setFont(QFont(QStringLiteral("MS Sans Serif"), 24));
        label_.setFrameShape(QFrame::Box);
        label_.setAutoFillBackground(true);
        label_.move(323, 8);
        label_.setText(QStringLiteral("1 gennaio"));
        label_.adjustSize();
    }

protected:
    void mouseMoveEvent(QMouseEvent*) override {
        setWindowTitle(QStringLiteral("Velorina"));
        if (!naming_) return;
        first_ = !first_;
        label_.setText(first_ ? QStringLiteral("31 dicembre") : QStringLiteral("1 gennaio"));
        label_.adjustSize();
    }

private:
    bool naming_;
    bool first_ = false;
    QLabel label_;
};

void BareWindowMove(benchmark::State& state) {
    BareNamingWindow window(state.range(0) != 0);
    window.showMaximized();
    settle();
    const QPoint a(600, 400), b(610, 400);
    moveTo(&window, a);
    settle();
    bool atA = true;
    for (auto _ : state) {
        const QPoint to = atA ? b : a;
        atA = !atA;
        state.SetIterationTime(secondsOf([&] {
            moveTo(&window, to);
            settle();
        }));
    }
}
BENCHMARK(BareWindowMove)->ArgName("naming")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

int bandEndPx(year::Form1Controls& ui, int day) {
    const std::optional<Twips> end = year::bandEnd(Int16::from(day), ui.form.scaleWidth());
    return testing_support::toPixel(*end);
}

bool fullHd(benchmark::State& state, QWidget* window) {
    if (window->size() == QSize(1920, 1080)) return true;
    state.SkipWithError("the maximised window is not 1920 x 1080");
    return false;
}

int otherDay(int day) { return day == 90 ? 273 : 90; }

// A press on the marker when the other day's band is showing, so that the
// band changes every time; the time stops when the frame is painted.
void YearPress(benchmark::State& state) {
    ShownYear year;
    if (!fullHd(state, year.window())) return;
    const int day = static_cast<int>(state.range(0));
    const QPoint p = year.marker(day), other = year.marker(otherDay(day));
    for (auto _ : state) {
        pressAt(year.window(), other);
        releaseAt(year.window(), other);
        settle();
        state.SetIterationTime(secondsOf([&] {
            pressAt(year.window(), p);
            settle();
        }));
        releaseAt(year.window(), p);
        settle();
    }
}
BENCHMARK(YearPress)->ArgName("day")->Arg(90)->Arg(273)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same marker pressed again: the band is cleared and drawn again, and
// nothing on the screen changes.
void YearPressAgain(benchmark::State& state) {
    ShownYear year;
    if (!fullHd(state, year.window())) return;
    const QPoint p = year.marker(static_cast<int>(state.range(0)));
    pressAt(year.window(), p);
    releaseAt(year.window(), p);
    settle();
    for (auto _ : state) {
        state.SetIterationTime(secondsOf([&] {
            pressAt(year.window(), p);
            settle();
        }));
        releaseAt(year.window(), p);
        settle();
    }
}
BENCHMARK(YearPressAgain)->ArgName("day")->Arg(90)->UseManualTime()->Unit(benchmark::kMillisecond);

// The press handler alone, after the other day's band: the band drawn into
// the persistent drawing and its repaint asked for.
void YearPressHandler(benchmark::State& state) {
    ShownYear year;
    if (!fullHd(state, year.window())) return;
    const Int16 day = Int16::from(static_cast<int>(state.range(0))), other = Int16::from(otherDay(day.value()));
    for (auto _ : state) {
        year.screen.image1MouseDown(other, MouseEvent{});
        settle();
        state.SetIterationTime(secondsOf([&] { year.screen.image1MouseDown(day, MouseEvent{}); }));
        settle();
    }
}
BENCHMARK(YearPressHandler)->ArgName("day")->Arg(90)->Arg(273)->UseManualTime()->Unit(benchmark::kMillisecond);

// One fill of the band's area into an image of the form drawing's format
// and size, right after a fill of the other day's band, as the press
// handler runs right after the other day's press.
void BandFillRect(benchmark::State& state) {
    ShownYear year;
    if (!fullHd(state, year.window())) return;
    QImage image(year.window()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int day = static_cast<int>(state.range(0));
    const QRect band(0, 0, bandEndPx(year.ui(), day), image.height());
    const QRect other(0, 0, bandEndPx(year.ui(), otherDay(day)), image.height());
    for (auto _ : state) {
        QPainter(&image).fillRect(other, QColor::fromRgb(kNight));
        state.SetIterationTime(secondsOf([&] {
            QPainter p(&image);
            p.fillRect(band, QColor::fromRgb(kNight));
        }));
    }
}
BENCHMARK(BandFillRect)->ArgName("day")->Arg(90)->Arg(273)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of a press, measured as a press is: a bare maximised window
// whose press fills one band, from the press to the frame painted into the
// window's own backing store, after a press that fills the other day's band.
// So the fill meets the same image format and size, the same thread pool and
// the same warm-up as the year screen's.
class BareBandWindow : public QWidget {
public:
    BareBandWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }
    void pressShows(int endPx) { next_ = endPx; }

protected:
    void mousePressEvent(QMouseEvent*) override { update(QRect(0, 0, next_, height())); }
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), QColor::fromRgb(kNight));
        painted += static_cast<double>(event->rect().width()) * event->rect().height();
    }

public:
    double painted = 0;  // pixels, over every paint

private:
    int next_ = 0;
};

void BandFrame(benchmark::State& state) {
    int ends[2] = {};
    {
        ShownYear year;
        if (!fullHd(state, year.window())) return;
        const int day = static_cast<int>(state.range(0));
        ends[0] = bandEndPx(year.ui(), day);
        ends[1] = bandEndPx(year.ui(), otherDay(day));
    }
    BareBandWindow window;
    window.showMaximized();
    settle();
    if (!fullHd(state, &window)) return;
    const QPoint p(window.width() / 2, window.height() / 2);
    for (auto _ : state) {
        window.pressShows(ends[1]);
        pressAt(&window, p);
        releaseAt(&window, p);
        settle();
        window.pressShows(ends[0]);
        state.SetIterationTime(secondsOf([&] {
            pressAt(&window, p);
            settle();
        }));
        releaseAt(&window, p);
        settle();
    }
    // Both presses' fills, so that a frame that was never painted shows.
    state.counters["pixels painted"] = benchmark::Counter(window.painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BandFrame)->ArgName("day")->Arg(90)->Arg(273)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kFigures = [] {
    addFigure({"year screen load (365 markers)", "YearLoad/manual_time", "365 bare QWidgets placed, shown",
               "BareWidgets/manual_time", "", {}});
    addFigure({"year screen shown, first frame (warm)", "YearShow/manual_time", "bare maximised QWidget shown",
               "BareWindowShow/manual_time", "", {}});
    addFigure({"pointer move over a marker", "PointerOverMarker/manual_time", "bare window: title, QLabel text",
               "BareWindowMove/naming:1/manual_time", "< 1 ms", below(1)});
    addFigure({"pointer move over the background", "PointerOverBackground/manual_time", "bare window: title",
               "BareWindowMove/naming:0/manual_time", "< 1 ms", below(1)});
    addFigure({"press day 90 (widest), frame painted", "YearPress/day:90/manual_time",
               "bare window: band filled, frame painted", "BandFrame/day:90/manual_time", "<= 3x", within(3)});
    addFigure({"  the same", "YearPress/day:90/manual_time", "one fillRect of the band",
               "BandFillRect/day:90/manual_time", "", {}});
    addFigure({"press day 90, handler only", "YearPressHandler/day:90/manual_time", "one fillRect of the band",
               "BandFillRect/day:90/manual_time", "<= 3x", within(3)});
    addFigure({"press day 90 again, frame painted", "YearPressAgain/day:90/manual_time", "one fillRect of the band",
               "BandFillRect/day:90/manual_time", "", {}});
    addFigure({"press day 273 (narrowest), frame painted", "YearPress/day:273/manual_time",
               "bare window: band filled, frame painted", "BandFrame/day:273/manual_time", "", {}});
    addFigure({"press day 273, handler only", "YearPressHandler/day:273/manual_time", "one fillRect of the band",
               "BandFillRect/day:273/manual_time", "", {}});
    return true;
}();

}  // namespace

}  // namespace velorina::bench
