#include "scroll_bar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "widgets_p.h"
#include "core/error.h"
#include "events/events.h"
#include "access/focus_indicator.h"

namespace velorina {

using detail::FocusIndicator;
using detail::dispatch;
using detail::heldBackByABox;
using detail::isInput;

namespace {

long long steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Tells input that queued up while a handler of the bar held the thread from
// input that came afterwards. Input events carry the time they were made, on
// the window system's clock in milliseconds; the least gap seen between that
// clock and ours is taken as the difference between the two.
class QueuedInput {
public:
    // When the event was made, on our clock; none for an event without a time.
    std::optional<long long> madeAt(const QEvent* e) {
        if (!e->isInputEvent()) return std::nullopt;
        const auto stamp = static_cast<long long>(static_cast<const QInputEvent*>(e)->timestamp());
        if (stamp == 0) return std::nullopt;
        gap_ = std::min(gap_, steadyMs() - stamp);
        return stamp + gap_;
    }

private:
    long long gap_ = std::numeric_limits<long long>::max() / 2;
};

// Qt reports every change of value, drags included, through valueChanged, and
// the thumb's press and release apart; this sorts them into Change and Scroll.
// A handler that is slow (the disc's drawing holds the thread) would make
// every key queued behind it wait for a drawing of its own: a change made by
// input that was queued while the last handler ran only moves the bar, and
// the handler runs once for all of them, at the latest value, once that input
// is taken.
class ScrollBarWidget : public QScrollBar {
public:
    explicit ScrollBarWidget(ScrollBar* owner) : QScrollBar(Qt::Vertical), owner_(owner) {
        connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
            if (!owner_) return;
            // A value that comes from neither the screen's code nor an input
            // of the bar's own (its arrows repeat on a timer) is a screen
            // reader's; with a box up it is put back, as a mouse could not
            // have moved the thumb.
            if (!fromCode_ && inInput_ == 0 && heldBackByABox(this)) {
                setValue(shown_);
                return;
            }
            shown_ = value;
            owner_->describeValue();
            const Kind kind = isSliderDown() ? Kind::Scroll : Kind::Change;
            // Two milliseconds' grace: each clock is read to the millisecond,
            // the window system's twice (here and for the gap between them).
            if (!fromCode_ && inputMadeAt_ && *inputMadeAt_ + 2 < handlerEnded_)
                postpone(kind);
            else
                run(kind);
        });
        connect(this, &QAbstractSlider::sliderPressed, this, [this] { valueAtPress_ = value(); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            if (owner_ && value() != valueAtPress_) run(Kind::Change);
        });
        new FocusIndicator(this);
    }
    void release() { owner_ = nullptr; }
    // A value that the screen's own code sets.
    void setValueFromCode(int v) {
        fromCode_ = true;
        setValue(v);
        fromCode_ = false;
    }

protected:
    // An event may be the one that deletes the bar: nothing of it is
    // touched afterwards but through a guard.
    bool event(QEvent* e) override {
        if (!isInput(e->type()) && e->type() != QEvent::Timer) return QScrollBar::event(e);
        const QPointer<ScrollBarWidget> self(this);
        ++inInput_;
        const std::optional<long long> outer = std::exchange(inputMadeAt_, queuedInput_.madeAt(e));
        const bool handled = QScrollBar::event(e);
        if (self) {
            --inInput_;
            inputMadeAt_ = outer;
        }
        return handled;
    }
    // Qt turns Left and Right round on a vertical bar, Right then moving the
    // thumb up. Here they go as on every other desktop: Left with Up towards
    // Min, Right with Down towards Max.
    void keyPressEvent(QKeyEvent* e) override {
        const bool sideways = e->key() == Qt::Key_Left || e->key() == Qt::Key_Right;
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (orientation() == Qt::Vertical && sideways && plain) {
            triggerAction(e->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
            e->accept();
            return;
        }
        QScrollBar::keyPressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QScrollBar::mouseMoveEvent(e);
        e->accept();
    }

private:
    enum class Kind { Change, Scroll };

    void run(Kind kind) {
        pending_.reset();
        const QPointer<ScrollBarWidget> self(this);
        dispatch(kind == Kind::Scroll ? owner_->onScroll : owner_->onChange);
        if (self) handlerEnded_ = steadyMs();
    }
    // Runs from the event loop, after the input that is queued now.
    void postpone(Kind kind) {
        if (!pending_) QTimer::singleShot(0, this, [this] {
            if (owner_ && pending_) run(*pending_);
        });
        pending_ = kind;
    }

    ScrollBar* owner_;
    QueuedInput queuedInput_;
    std::optional<long long> inputMadeAt_;
    long long handlerEnded_ = std::numeric_limits<long long>::min();
    std::optional<Kind> pending_;
    int valueAtPress_ = 0;
    int shown_ = 0;
    bool fromCode_ = false;
    int inInput_ = 0;
};

ScrollBar::ScrollBar(Container& parent, const ScrollBarDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      bar_(new ScrollBarWidget(this)),
      min_(design.min),
      max_(design.max),
      smallChange_(design.smallChange),
      largeChange_(design.largeChange) {
    if (min_ > max_ || design.value < min_ || design.value > max_ || smallChange_ < 1 || largeChange_ < 1)
        throw RuntimeError::invalidCall("barra di scorrimento");
    bar_->setRange(min_.value(), max_.value());
    bar_->setValue(design.value.value());
    bar_->setSingleStep(smallChange_.value());
    bar_->setPageStep(largeChange_.value());
    bar_->setTracking(true);
    bar_->setFocusPolicy(Qt::StrongFocus);
    detail::attachWidget(*this, bar_);
}

ScrollBar::~ScrollBar() { bar_->release(); }

Int16 ScrollBar::value() const { return Int16::from(bar_->value()); }

void ScrollBar::setAccessibleValueText(std::function<std::string(Int16)> text) {
    valueText_ = std::move(text);
    describeValue();
}

void ScrollBar::describeValue() {
    if (valueText_) setAccessibleDescription(valueText_(value()));
}

void ScrollBar::setValue(Int16 v) {
    if (v < min_ || v > max_) throw RuntimeError::invalidPropertyValue("Value");
    bar_->setValueFromCode(v.value());
}

}  // namespace velorina
