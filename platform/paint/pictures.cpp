#include "pictures.h"

#include <QPixmap>
#include <map>
#include <string>
#include <tuple>

#include "core/error.h"
#include "resources/resources.h"

namespace velorina {

namespace {

// The picture of that name and size, null if there is none. The XPM's
// strings go straight to Qt's own XPM decoder: going through QImageReader
// would first look through every image format plugin on the system, which
// costs a start-up more than all the pictures do.
QImage readPicture(std::string_view name, int size) {
    const char* const* xpm = resources::xpmPicture(name, size);
    return xpm ? QImage(xpm) : QImage();
}

}  // namespace

const QImage& pictureImage(std::string_view name) {
    static std::map<std::string, QImage, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const QImage image = readPicture(name, 32);
    if (image.isNull()) throw RuntimeError::invalidPicture(name);
    return cache.emplace(std::string(name), image.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first->second;
}

const QImage& scaledPicture(std::string_view name, QSize deviceSize, double devicePixelRatio) {
    static std::map<std::tuple<std::string, int, int, double>, QImage, std::less<>> cache;
    auto key = std::make_tuple(std::string(name), deviceSize.width(), deviceSize.height(), devicePixelRatio);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Nearest pixels keep the pictures' hard edges.
    QImage scaled = pictureImage(name).scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return cache.emplace(std::move(key), std::move(scaled)).first->second;
}

// One icon object for each picture: Qt caches an icon's pixmaps under the
// icon's own identity, so a new icon for every window would fill that cache.
QIcon pictureIcon(std::string_view name) {
    static std::map<std::string, QIcon, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        if (const QImage image = readPicture(name, size); !image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    return cache.emplace(std::string(name), icon).first->second;
}

}  // namespace velorina
