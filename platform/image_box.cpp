#include "image_box.h"

#include <QImage>

#include "canvas/surface_widget.h"
#include "canvas/windowless_host.h"
#include "core/pixels.h"
#include "events/events.h"
#include "paint/pictures.h"
#include "windowless_control_p.h"

namespace velorina {

namespace {

// A stretched picture as last painted, and the size and scale it was made for.
struct ScaledPicture {
    const QImage* image = nullptr;
    QSize size;
    double ratio = 0;
};

const QImage& shownPicture(const std::string& picture, bool stretch, const detail::PixelRect& pixels, double ratio,
                           std::unique_ptr<ScaledPicture>& scaled) {
    if (!stretch) return pictureImage(picture);
    const QSize size(pixels.width, pixels.height);
    if (!scaled) scaled = std::make_unique<ScaledPicture>();
    if (!scaled->image || scaled->size != size || scaled->ratio != ratio) {
        const QSize device(detail::devicePixels(size.width(), ratio), detail::devicePixels(size.height(), ratio));
        *scaled = {&scaledPicture(picture, device, ratio), size, ratio};
    }
    return *scaled->image;
}

}  // namespace

class ImageBox::Item final : public WindowlessControl::Item {
public:
    explicit Item(ImageBox& box) : box_(box) {}

    // The place as shown, in logical pixels of the container's inner area.
    detail::PixelRect pixels;
    detail::ItemTexts names;

private:
    void paint(detail::ItemPainter& painter) const override;
    detail::PixelRect innerPlace() const override { return pixels; }
    bool takesMouseAt(int x, int y) const override;
    void mouse(detail::WindowlessItem::Mouse kind, const detail::ItemMouse& event) override;
    const detail::ItemTexts* texts() const override { return &names; }

    ImageBox& box_;
    // The stretched picture, scaled once for each size and scale of the box.
    mutable std::unique_ptr<ScaledPicture> scaled_;
};

ImageBox::ImageBox(Container& parent, const ImageDesign& design)
    : ImageBox(parent, design, std::make_unique<Item>(*this)) {}

ImageBox::ImageBox(Container& parent, const ImageDesign& design, std::unique_ptr<Item> item)
    : WindowlessControl(parent, design.visible, std::move(item)),
      d_(static_cast<Item&>(WindowlessControl::item())),
      picture_(design.picture),
      stretch_(design.stretch) {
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
        d_.pixels = pixels;
    });
}

void ImageBox::Item::paint(detail::ItemPainter& painter) const {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const double ratio = painter.device()->devicePixelRatioF();
    painter.drawImage(QPoint(pixels.x, pixels.y), shownPicture(box_.picture_, box_.stretch_, pixels, ratio, scaled_));
}

WindowlessControl::Extent ImageBox::extent() const {
    return Extent{left_, top_, left_ + width_, top_ + height_, 0};
}

WindowlessControl::PixelPlace ImageBox::pixelPlace() const {
    const detail::PixelRect& p = d_.pixels;
    return {p.x, p.y, p.width, p.height};
}

bool ImageBox::Item::takesMouseAt(int x, int y) const {
    return x >= pixels.x && x < pixels.x + pixels.width && y >= pixels.y && y < pixels.y + pixels.height;
}

void ImageBox::Item::mouse(detail::WindowlessItem::Mouse kind, const detail::ItemMouse& event) {
    const QPoint origin = event.innerOrigin + QPoint(pixels.x, pixels.y);
    if (kind == detail::WindowlessItem::Mouse::Move) detail::dispatchMouse(box_.onMouseMove, &event.event, origin);
    if (kind != detail::WindowlessItem::Mouse::Down || !box_.onMouseDown) return;
    // A box of a group that takes the keys, as the ring does, is its pressed
    // and focused one before its handler runs.
    const std::function<void(const MouseEvent&)> pressed = [this](const MouseEvent& e) {
        if (detail::PressableItems* group = host().accessibility().groupOf(*this)) group->pressedByPointer(*this);
        runHandler(box_.onMouseDown, e);
    };
    detail::dispatchMouse(pressed, &event.event, origin);
}

void ImageBox::setAccessibleName(std::string_view text) {
    d_.names.name = text;
    d_.host().accessibility().textsChanged(d_);
}

void ImageBox::setAccessibleDescription(std::string_view text) { d_.names.description = text; }

}  // namespace velorina
