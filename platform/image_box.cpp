#include "image_box.h"

#include <QAccessibleInterface>
#include <QPainter>
#include <QWidget>

#include "canvas.h"
#include "events.h"
#include "pictures.h"
#include "pixels.h"

namespace velorina {

namespace detail {

// An image box as a screen reader finds it: a picture with a name, a child
// of the window or picture box that paints it.
class ImageAccessible : public QAccessibleInterface {
public:
    explicit ImageAccessible(const ImageBox& box, const Canvas& host) : box_(box), host_(host) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_.window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(const_cast<Canvas*>(&host_));
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromStdString(box_.accessibleName());
        if (t == QAccessible::Description) return QString::fromStdString(box_.accessibleDescription());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect r = box_.windowRect();
        return QRect(host_.window()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !box_.visible() || !host_.isVisible();
        return s;
    }

private:
    const ImageBox& box_;
    const Canvas& host_;
};

}  // namespace detail

ImageBox::ImageBox(Container& parent, const ImageDesign& design)
    : WindowlessControl(parent, design.visible), picture_(design.picture), stretch_(design.stretch) {
    Twips width = design.width, height = design.height;
    if (!design.stretch) {
        const QImage& picture = pictureImage(design.picture);
        width = static_cast<Twips>(picture.width() * kTwipsPerPixel);
        height = static_cast<Twips>(picture.height() * kTwipsPerPixel);
    }
    place(design.left, design.top, width, height);
}

ImageBox::~ImageBox() {
    if (accessibleId_) QAccessible::deleteAccessibleInterface(accessibleId_);
}

// A place too far for the screen is refused before anything changes, so the
// box is never left with one that it cannot paint.
void ImageBox::place(Twips left, Twips top, Twips width, Twips height) {
    const QRect pixels(detail::wholePixels(left), detail::wholePixels(top), std::max(0, detail::wholePixels(width)),
                       std::max(0, detail::wholePixels(height)));
    change([&] {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        pixels_ = pixels;
    });
}

void ImageBox::paint(QPainter& painter) const {
    if (pixels_.isEmpty()) return;
    painter.drawImage(pixels_.topLeft(), shown(painter.device()->devicePixelRatioF()));
}

const QImage& ImageBox::shown(double dpr) const {
    if (!stretch_) return pictureImage(picture_);
    if (!scaled_ || pixels_.size() != scaledFor_ || dpr != scaledAt_) {
        const QSize device(detail::devicePixels(pixels_.width(), dpr), detail::devicePixels(pixels_.height(), dpr));
        scaled_ = &scaledPicture(picture_, device, dpr);
        scaledFor_ = pixels_.size();
        scaledAt_ = dpr;
    }
    return *scaled_;
}

WindowlessControl::Extent ImageBox::extent() const {
    return Extent{left_, top_, left_ + width_, top_ + height_, 0};
}

WindowlessControl::PixelPlace ImageBox::pixelPlace() const {
    return {pixels_.x(), pixels_.y(), pixels_.width(), pixels_.height()};
}

void ImageBox::mouse(detail::WindowlessItem::Mouse kind, const QMouseEvent* event, QPoint innerOrigin) {
    const QPoint origin = innerOrigin + pixels_.topLeft();
    if (kind == detail::WindowlessItem::Mouse::Move) detail::dispatchMouse(onMouseMove, event, origin);
    if (kind == detail::WindowlessItem::Mouse::Down) detail::dispatchMouse(onMouseDown, event, origin);
}

QRect ImageBox::windowRect() const {
    const detail::Canvas& canvas = host();
    return pixels_.translated(canvas.mapTo(canvas.window(), canvas.innerRect().topLeft()));
}

bool ImageBox::reachedAt(QPoint windowPoint) const {
    const detail::Canvas& canvas = host();
    QWidget* window = canvas.window();
    if (window->childAt(windowPoint) != (window == &canvas ? nullptr : &canvas)) return false;
    return canvas.mouseItemAt(canvas.mapFrom(window, windowPoint)) == item();
}

void ImageBox::setAccessibleName(std::string_view text) {
    name_ = text;
    if (accessibleId_ && QAccessible::isActive()) {
        QAccessibleEvent changed(accessible(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void ImageBox::setAccessibleDescription(std::string_view text) { description_ = text; }

QAccessibleInterface* ImageBox::accessible() const {
    if (!accessibleId_) accessibleId_ = QAccessible::registerAccessibleInterface(new detail::ImageAccessible(*this, host()));
    return QAccessible::accessibleInterface(accessibleId_);
}

}  // namespace velorina
