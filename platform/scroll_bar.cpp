#include "scroll_bar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

#include "widgets_p.h"
#include "core/error.h"
#include "events/events.h"
#include "access/focus_indicator.h"

namespace velorina {

using detail::FocusIndicator;
using detail::dispatch;
using detail::heldBackByABox;
using detail::isInput;

// Qt reports every change of value, drags included, through valueChanged, and
// the thumb's press and release apart; this sorts them into Change and Scroll.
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
            if (isSliderDown())
                dispatch(owner_->onScroll);
            else
                dispatch(owner_->onChange);
        });
        connect(this, &QAbstractSlider::sliderPressed, this, [this] { valueAtPress_ = value(); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            if (owner_ && value() != valueAtPress_) dispatch(owner_->onChange);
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
        const bool handled = QScrollBar::event(e);
        if (self) --inInput_;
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
    ScrollBar* owner_;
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
