#include "image_box.h"

#include <QPainter>
#include <QWidget>

#include "events.h"
#include "pictures.h"

namespace velorina {

namespace detail {

class ImageWidget : public QWidget {
public:
    ImageWidget(ImageBox* owner, std::string picture, bool stretch)
        : owner_(owner), picture_(std::move(picture)), stretch_(stretch) {
        setMouseTracking(true);
    }
    void release() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), shown());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (owner_) dispatchMouse(owner_->onMouseMove, e, QPoint());
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (owner_) dispatchMouse(owner_->onMouseDown, e, QPoint());
        e->accept();
    }

private:
    // The picture as painted: a stretched one is scaled once for each size and
    // scale of the box, not at every paint.
    const QImage& shown() {
        if (!stretch_) return pictureImage(picture_);
        const double dpr = devicePixelRatioF();
        if (!scaled_ || size() != scaledFor_ || dpr != scaledAt_) {
            const QSize device(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
            scaled_ = &scaledPicture(picture_, device, dpr);
            scaledFor_ = size();
            scaledAt_ = dpr;
        }
        return *scaled_;
    }

    ImageBox* owner_;
    std::string picture_;
    bool stretch_;
    const QImage* scaled_ = nullptr;
    QSize scaledFor_;
    double scaledAt_ = 0;
};

}  // namespace detail

ImageBox::ImageBox(Container& parent, const ImageDesign& design)
    : Control(parent, design.left, design.top, design.width, design.height, design.visible),
      image_(new detail::ImageWidget(this, std::string(design.picture), design.stretch)) {
    if (!design.stretch) {
        const QImage& picture = pictureImage(design.picture);
        setWidth(static_cast<Twips>(picture.width() * kTwipsPerPixel));
        setHeight(static_cast<Twips>(picture.height() * kTwipsPerPixel));
    }
    attach(image_);
}

ImageBox::~ImageBox() { image_->release(); }

}  // namespace velorina
