#include "pictures.h"

#include <QPixmap>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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

// Every size of a picture that the program has.
std::vector<QImage> iconImages(const std::string& name) {
    std::vector<QImage> images;
    for (int size : {16, 32, 48, 64, 128})
        if (QImage image = readPicture(name, size); !image.isNull()) images.push_back(std::move(image));
    return images;
}

}  // namespace

namespace detail {

struct IconImages {
    std::string name;
    std::future<std::vector<QImage>> decoded;
};

}  // namespace detail

namespace {

// The icon is decoded on a thread of its own; a page, which has no threads,
// decodes it when it is first asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kDecodeAhead = std::launch::deferred;
#else
constexpr std::launch kDecodeAhead = std::launch::async;
#endif

detail::IconImages*& iconAhead() {
    static detail::IconImages* ahead = nullptr;
    return ahead;
}

}  // namespace

IconAhead::IconAhead(std::string_view name)
    : images_(std::make_unique<detail::IconImages>(detail::IconImages{
          std::string(name), std::async(kDecodeAhead, iconImages, std::string(name))})) {
    iconAhead() = images_.get();
}

IconAhead::~IconAhead() {
    if (iconAhead() == images_.get()) iconAhead() = nullptr;
}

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
    detail::IconImages* ahead = iconAhead();
    const std::vector<QImage> images = ahead && ahead->name == name && ahead->decoded.valid() ? ahead->decoded.get()
                                                                                            : iconImages(std::string(name));
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return cache.emplace(std::string(name), icon).first->second;
}

}  // namespace velorina
