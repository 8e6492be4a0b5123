#include "command_button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "widgets/control_widget.h"
#include "widgets/events.h"

namespace velorina {

namespace detail {

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(CommandButton* owner) : owner_(owner) {
        connect(this, &QPushButton::clicked, this, [this] {
            if (owner_) dispatch(owner_->onClick);
        });
    }
    void release() { owner_ = nullptr; }

protected:
    // Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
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
};

}  // namespace detail

CommandButton::CommandButton(Container& parent, const ButtonDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, true),
      button_(new detail::ButtonWidget(this)) {
    button_->setText(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setAutoDefault(false);
    detail::attachWidget(*this, button_);
}

CommandButton::~CommandButton() { button_->release(); }

}  // namespace velorina
