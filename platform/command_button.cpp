#include "command_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <utility>

#include "access/focus_indicator.h"
#include "caption_fit_p.h"
#include "widgets_p.h"
#include "events/events.h"

namespace velorina {

using detail::FocusIndicator;
using detail::dispatch;
using detail::heldBackByABox;
using detail::isInput;

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(CommandButton* owner) : owner_(owner) {
        // A click that comes from no input of the button's while a box is up
        // is a screen reader's press, which a box holds back as it holds a
        // mouse back.
        connect(this, &QPushButton::clicked, this, [this] {
            const bool byInput = inInput_ > 0 || std::exchange(keyClickDue_, false);
            if (owner_ && (byInput || !heldBackByABox(this))) dispatch(owner_->onClick);
        });
        // The style's own focus border is too faint to find at a glance.
        new FocusIndicator(this);
    }
    void release() { owner_ = nullptr; }

    // A caption wider than the button, in fonts that the design was not
    // fitted with, is drawn smaller until it fits, as a label's is.
    void setCaption(const QString& text) {
        setText(text);
        designFont_ = font();
        fitCaption();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPushButton::resizeEvent(e);
        fitCaption();
    }
    // An event may be the one that deletes the button: nothing of it is
    // touched afterwards but through a guard.
    bool event(QEvent* e) override {
        if (!isInput(e->type())) return QPushButton::event(e);
        const QPointer<ButtonWidget> self(this);
        ++inInput_;
        const bool handled = QPushButton::event(e);
        if (self) --inInput_;
        return handled;
    }
    // Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            keyClickDue_ = true;
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPushButton::mouseMoveEvent(e);
        e->accept();
    }

private:
    void fitCaption() {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        QFont fitted = designFont_;
        const auto fits = [&](const QFont& f) {
            return detail::fitsWidth(QFontMetricsF(f, this), text(), room.width(), 0, room.width(), Qt::AlignHCenter);
        };
        while (fitted.pointSizeF() - detail::kStepPoints >= detail::kSmallestPoints && !fits(fitted))
            fitted.setPointSizeF(fitted.pointSizeF() - detail::kStepPoints);
        if (fitted != font()) setFont(fitted);
    }

    CommandButton* owner_;
    QFont designFont_;
    int inInput_ = 0;
    bool keyClickDue_ = false;
};

CommandButton::CommandButton(Container& parent, const ButtonDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      button_(new ButtonWidget(this)) {
    button_->setCaption(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setAutoDefault(false);
    detail::attachWidget(*this, button_);
}

CommandButton::~CommandButton() { button_->release(); }

}  // namespace velorina
