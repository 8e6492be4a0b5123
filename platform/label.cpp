#include "label.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

#include "caption_fit_p.h"
#include "widgets_p.h"
#include "core/handler.h"
#include "paint/palette.h"

namespace velorina {

using detail::fitsWidth;
using detail::kSmallestPoints;
using detail::kStepPoints;

class LabelWidget : public QLabel {
public:
    // A label of fixed size never cuts its caption: one wider than the label
    // is drawn in smaller sizes of the label's font, step by step, until it fits.
    void fitFontFrom(const QFont& font) {
        designFont_ = font;
        fitting_ = true;
        fitted_.clear();
        fitCaption();
    }
    void setCaptionText(const QString& text) {
        setText(text);
        if (fitting_) fitCaption();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        if (fitting_) fitCaption();
    }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    void fitCaption() {
        // What the fit depends on besides the caption and the design font.
        const FitRoom room{contentsRect().width(), margin(), indent(), frameWidth(), alignment()};
        if (room != fittedRoom_) {
            fitted_.clear();
            fittedRoom_ = room;
        }
        const qreal designPoints = designFont_.pointSizeF();
        qreal points = fitted_.value(text(), -1);
        if (points < 0) {
            QFont font = designFont_;
            while (font.pointSizeF() - kStepPoints >= kSmallestPoints && !fits(font))
                font.setPointSizeF(font.pointSizeF() - kStepPoints);
            points = font.pointSizeF();
            if (fitted_.size() >= kRemembered) fitted_.clear();
            fitted_.insert(text(), points);
        }
        QFont font = designFont_;
        if (points != designPoints) font.setPointSizeF(points);
        if (font != this->font()) setFont(font);
    }
    // QLabel draws its text within its contents less its margin and, on the
    // side it is aligned to, an indent: by default half an "x" when it has a frame.
    bool fits(const QFont& font) const {
        int indent = this->indent();
        if (indent < 0 && frameWidth() > 0) indent = QFontMetrics(font, this).horizontalAdvance(QLatin1Char('x')) / 2 - margin();
        indent = std::max(indent, 0);
        const qreal width = contentsRect().width();
        const qreal from = margin() + (alignment() & Qt::AlignLeft ? indent : 0);
        const qreal to = width - margin() - (alignment() & Qt::AlignRight ? indent : 0);
        return fitsWidth(QFontMetricsF(font, this), text(), width, from, to, alignment());
    }

    struct FitRoom {
        int width = -1, margin = 0, indent = 0, frame = 0;
        Qt::Alignment alignment;
        bool operator==(const FitRoom&) const = default;
    };

    // The size each caption was fitted at, for this room and design font: a
    // caption shown before is not measured again. The clock's readouts come
    // back to the same sixty texts; the year's date label to 365.
    static constexpr qsizetype kRemembered = 512;
    QHash<QString, qreal> fitted_;
    FitRoom fittedRoom_;
    QFont designFont_;
    bool fitting_ = false;
};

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
      label_(new LabelWidget),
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
    detail::attachWidget(*this, label_);
    if (autoSize_)
        fitToText();
    else
        label_->fitFontFrom(label_->font());
}

Label::~Label() = default;

void Label::setCaption(std::string_view text) {
    if (text == caption_) return;
    caption_ = text;
    label_->setCaptionText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (autoSize_) fitToText();
    nameAfterHeading();
    runHandler(onChange);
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
