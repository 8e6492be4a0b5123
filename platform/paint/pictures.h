#pragma once

// The program's pictures, by name ("moon", "sun", "page").

#include "platform_internal.h"

#include <QIcon>
#include <QImage>
#include <memory>
#include <string_view>

namespace velorina {

namespace detail {
struct IconImages;
}  // namespace detail

// Decodes the pictures of an icon on a thread of its own while it lives, so
// that the window system starts meanwhile; pictureIcon() of that name takes
// them from there instead of decoding them itself.
class IconAhead {
public:
    explicit IconAhead(std::string_view name);
    ~IconAhead();
    IconAhead(const IconAhead&) = delete;
    IconAhead& operator=(const IconAhead&) = delete;

private:
    std::unique_ptr<detail::IconImages> images_;
};

// The 32 x 32 image of a picture; a name with no picture is a runtime error.
const QImage& pictureImage(std::string_view name);
// The picture scaled to a box of that many device pixels, at that device-pixel
// ratio: made once for each size and shared by every box of that size.
const QImage& scaledPicture(std::string_view name, QSize deviceSize, double devicePixelRatio);
// Every size of the picture that the program has, for window and desktop icons.
QIcon pictureIcon(std::string_view name);

}  // namespace velorina
