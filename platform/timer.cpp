#include "timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "canvas/surface_widget.h"
#include "form_p.h"
#include "core/error.h"
#include "core/time_of_day.h"
#include "timer_p.h"
#include "events/events.h"

namespace velorina {

class Ticker : public QTimer {
public:
    using QTimer::QTimer;
};

namespace {

int running = 0;
// Every timer that exists, for the ticks that run ahead of queued input.
std::vector<Timer*> timers;
bool tickedSinceAsked = false;

// Just after the turn, so that a tick that comes a little early or late still
// reads the second that has just begun.
constexpr int kClockTurnPhaseMs = 20;

void runDueTicksAndPaint() {
    if (runDueTicks()) detail::paintPending();
}

}  // namespace

Timer::Timer(Container& parent, const TimerDesign& design)
    : timer_(new Ticker(parent.surfaceWidget())),
      interval_(design.interval),
      enabled_(design.enabled),
      onClockTurn_(design.onClockTurn) {
    if (interval_ < 0) throw RuntimeError::invalidCall("Interval");
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { tick(); });
    timers.push_back(this);
    // Until a timer exists, no tick can be due.
    detail::catchUpBeforeHandlers(&runDueTicksAndPaint);
    restart();
}

Timer::~Timer() {
    std::erase(timers, this);
    if (running_) --running;
    timer_->stop();
    timer_->disconnect();
    // The timer may be delivering the tick that unloads its screen.
    timer_->deleteLater();
}

int Timer::runningTimers() { return running; }

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    restart();
}

// Like a change of Enabled, a restart counts the interval afresh.
void Timer::restart() {
    const bool run = enabled_ && interval_ > 0;
    if (run != running_) running += run ? 1 : -1;
    running_ = run;
    timer_->stop();
    if (!run) return;
    if (onClockTurn_) {
        scheduleClockTurn(true);
    } else {
        timer_->setSingleShot(false);
        timer_->start(interval_);
    }
}

// The first tick comes about one interval after the start, never within half
// of one, so a screen shows its design for a moment before the first tick.
void Timer::scheduleClockTurn(bool first) {
    const long long delay =
        msToClockTurn(msOfDay(timeOfDay()), interval_, kClockTurnPhaseMs, first ? interval_ / 2 : 0);
    timer_->setSingleShot(true);
    timer_->start(static_cast<int>(delay));
}

bool Timer::due() const { return running_ && timer_->isActive() && timer_->remainingTime() == 0; }

bool runDueTicks() {
    // A tick may unload its screen and with it any of these timers.
    const std::vector<Timer*> now = timers;
    for (Timer* t : now) {
        if (std::find(timers.begin(), timers.end(), t) == timers.end() || !t->due()) continue;
        // The next interval counts from this tick, which Qt has not yet delivered.
        if (!t->onClockTurn_) t->timer_->start(t->interval_);
        t->tick();
    }
    return std::exchange(tickedSinceAsked, false);
}

void Timer::tick() {
    if (!running_) return;
    // Scheduled before the handler runs: the handler may unload the screen and
    // this timer with it.
    if (onClockTurn_) guarded([this] { scheduleClockTurn(false); });
    tickedSinceAsked = true;
    // The date first, so a screen that shows the time and the date shows both anew at once.
    guarded(detail::lookAtTheDate);
    // What the date's handlers did may have unloaded this timer's screen.
    if (std::find(timers.begin(), timers.end(), this) == timers.end() || !running_ || !onTimer) return;
    const detail::HandlerRun running(true);
    guarded([this] { runHandler(onTimer); });
}

namespace detail {

namespace {

class TicksBeforeInput : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->spontaneous() && isInput(event->type())) runDueTicksAndPaint();
        return false;
    }
};

}  // namespace

void installTicksBeforeInput() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new TicksBeforeInput(app));
}

}  // namespace detail

}  // namespace velorina
