#include "image_box.h"

#include <QImage>

#include "canvas/surface_widget.h"
#include "canvas/windowless_host.h"
#include "core/pixels.h"
#include "events/events.h"
#include "paint/pictures.h"

namespace velorina {

namespace detail {

// A stretched picture as last painted, and the size and scale it was made for.
struct ScaledPicture {
    const QImage* image = nullptr;
    QSize size;
    double ratio = 0;
};

}  // namespace detail

namespace {

const QImage& shownPicture(const std::string& picture, bool stretch, const detail::PixelRect& pixels, double ratio,
                           std::unique_ptr<detail::ScaledPicture>& scaled) {
    if (!stretch) return pictureImage(picture);
    const QSize size(pixels.width, pixels.height);
    if (!scaled) scaled = std::make_unique<detail::ScaledPicture>();
    if (!scaled->image || scaled->size != size || scaled->ratio != ratio) {
        const QSize device(detail::devicePixels(size.width(), ratio), detail::devicePixels(size.height(), ratio));
        *scaled = {&scaledPicture(picture, device, ratio), size, ratio};
    }
    return *scaled->image;
}

}  // namespace

ImageBox::ImageBox(Container& parent, const ImageDesign& design)
    : WindowlessControl(parent, design.visible), picture_(design.picture), stretch_(design.stretch) {
    Twips width = design.width, height = design.height;
    // Read now, stretched or not: a picture the program lacks is an error of
    // the design, which must not wait for a paint event to be raised.
    const QImage& picture = pictureImage(design.picture);
    if (!design.stretch) {
        width = detail::twipsOf(picture.width());
        height = detail::twipsOf(picture.height());
    }
    place(design.left, design.top, width, height);
}

ImageBox::~ImageBox() = default;

// A place too far for the screen is refused before anything changes, so the
// box is never left with one that it cannot paint.
void ImageBox::place(Twips left, Twips top, Twips width, Twips height) {
    using detail::wholePixels;
    const detail::PixelRect pixels{wholePixels(left), wholePixels(top), std::max(0, wholePixels(width)),
                                   std::max(0, wholePixels(height))};
    change([&] {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        pixels_ = pixels;
    });
}

void ImageBox::paint(detail::ItemPainter& painter) const {
    if (pixels_.width <= 0 || pixels_.height <= 0) return;
    const double ratio = painter.device()->devicePixelRatioF();
    painter.drawImage(QPoint(pixels_.x, pixels_.y), shownPicture(picture_, stretch_, pixels_, ratio, scaled_));
}

WindowlessControl::Extent ImageBox::extent() const {
    return Extent{left_, top_, left_ + width_, top_ + height_, 0};
}

WindowlessControl::PixelPlace ImageBox::pixelPlace() const { return {pixels_.x, pixels_.y, pixels_.width, pixels_.height}; }

bool ImageBox::takesMouseAt(int x, int y) const {
    return x >= pixels_.x && x < pixels_.x + pixels_.width && y >= pixels_.y && y < pixels_.y + pixels_.height;
}

void ImageBox::mouse(detail::WindowlessItem::Mouse kind, const detail::ItemMouse& event) {
    const QPoint origin = event.innerOrigin + QPoint(pixels_.x, pixels_.y);
    if (kind == detail::WindowlessItem::Mouse::Move) detail::dispatchMouse(onMouseMove, &event.event, origin);
    if (kind != detail::WindowlessItem::Mouse::Down || !onMouseDown) return;
    // A box of a group that takes the keys, as the ring does, is its pressed
    // and focused one before its handler runs.
    const std::function<void(const MouseEvent&)> pressed = [this](const MouseEvent& e) {
        if (detail::PressableItems* group = host().accessibility().groupOf(item())) group->pressedByPointer(item());
        runHandler(onMouseDown, e);
    };
    detail::dispatchMouse(pressed, &event.event, origin);
}

void ImageBox::setAccessibleName(std::string_view text) {
    texts_.name = text;
    host().accessibility().textsChanged(item());
}

void ImageBox::setAccessibleDescription(std::string_view text) { texts_.description = text; }

}  // namespace velorina
