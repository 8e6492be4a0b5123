#include "label.h"

#include <QLabel>

#include "control_widget.h"
#include "events.h"
#include "palette.h"

namespace velorina {

namespace detail {

class LabelWidget : public QLabel {
public:
    explicit LabelWidget(Label* owner) : owner_(owner) {}
    void release() { owner_ = nullptr; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    Label* owner_;
};

}  // namespace detail

namespace {

Qt::Alignment toQt(Alignment a) {
    switch (a) {
        case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
        case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

Label::Label(Container& parent, const LabelDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, design.visible),
      label_(new detail::LabelWidget(this)),
      caption_(design.caption),
      autoSize_(design.autoSize) {
    label_->setText(QString::fromStdString(caption_));
    label_->setAlignment(toQt(design.alignment));
    label_->setWordWrap(false);
    label_->setMouseTracking(true);
    if (design.border == Border::Single) {
        label_->setFrameShape(QFrame::Box);
        label_->setLineWidth(1);
    }
    if (design.font) label_->setFont(toQFont(*design.font));
    QPalette p = label_->palette();
    p.setColor(QPalette::Window, toQColor(design.backColor.value_or(dialogueColor())));
    p.setColor(QPalette::WindowText, toQColor(design.foreColor.value_or(dialogueTextColor())));
    label_->setPalette(p);
    label_->setAutoFillBackground(!design.transparent);
    detail::ControlWidget::attach(*this, label_);
    if (autoSize_) fitToText();
}

Label::~Label() { label_->release(); }

void Label::setCaption(std::string_view text) {
    if (text == caption_) return;
    caption_ = text;
    label_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (autoSize_) fitToText();
    nameAfterHeading();
    if (onChange) {
        auto handler = onChange;
        handler();
    }
}

void Label::refresh() { label_->repaint(); }

void Label::setAccessibleHeading(std::string_view heading) {
    heading_ = heading;
    nameAfterHeading();
}

void Label::nameAfterHeading() {
    if (heading_.empty()) return;
    setAccessibleName(heading_ + ": " + caption_);
}

// An auto-sized label keeps its left and top edges and takes its text's size.
void Label::fitToText() {
    label_->adjustSize();
    takeWidgetSize();
}

}  // namespace velorina
