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
        const double dpr = devicePixelRatioF();
        if (stretch_) {
            const QSize device(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
            QImage scaled = scaledPicture(picture_, device);  // shares the cached pixels
            scaled.setDevicePixelRatio(dpr);
            p.drawImage(QPoint(0, 0), scaled);
        } else {
            p.drawImage(QPoint(0, 0), pictureImage(picture_));
        }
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
    ImageBox* owner_;
    std::string picture_;
    bool stretch_;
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
