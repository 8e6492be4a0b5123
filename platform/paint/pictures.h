#pragma once

// The program's pictures, by name ("moon", "sun", "page").

#include "platform_internal.h"

#include <QIcon>
#include <QImage>
#include <string_view>

namespace velorina {

// The 32 x 32 image of a picture; a name with no picture is a runtime error.
const QImage& pictureImage(std::string_view name);
// The picture scaled to a box of that many device pixels, at that device-pixel
// ratio: made once for each size and shared by every box of that size.
const QImage& scaledPicture(std::string_view name, QSize deviceSize, double devicePixelRatio);
// Every size of the picture that the program has, for window and desktop icons.
QIcon pictureIcon(std::string_view name);

}  // namespace velorina
