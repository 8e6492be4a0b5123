#include "command_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "access/focus_indicator.h"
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

protected:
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
    CommandButton* owner_;
    int inInput_ = 0;
    bool keyClickDue_ = false;
};

CommandButton::CommandButton(Container& parent, const ButtonDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      button_(new ButtonWidget(this)) {
    button_->setText(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setAutoDefault(false);
    detail::attachWidget(*this, button_);
}

CommandButton::~CommandButton() { button_->release(); }

}  // namespace velorina
