#include "pictures.h"

#include <QFile>
#include <map>
#include <string>
#include <tuple>

#include "error.h"

namespace velorina {

namespace {

QString picturePath(std::string_view name, int size) {
    return QStringLiteral(":/velorina/%1-%2.xpm").arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))).arg(size);
}

}  // namespace

const QImage& pictureImage(std::string_view name) {
    static std::map<std::string, QImage, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    QImage image(picturePath(name, 32));
    if (image.isNull()) throw RuntimeError(481, "Immagine non valida: " + std::string(name));
    return cache.emplace(std::string(name), image.convertToFormat(QImage::Format_ARGB32_Premultiplied)).first->second;
}

const QImage& scaledPicture(std::string_view name, QSize deviceSize) {
    static std::map<std::tuple<std::string, int, int>, QImage, std::less<>> cache;
    auto key = std::make_tuple(std::string(name), deviceSize.width(), deviceSize.height());
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Nearest pixels keep the pictures' hard edges.
    QImage scaled = pictureImage(name).scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return cache.emplace(std::move(key), std::move(scaled)).first->second;
}

// One icon object for each picture: Qt caches an icon's pixmaps under the
// icon's own identity, so a new icon for every window would fill that cache.
QIcon pictureIcon(std::string_view name) {
    static std::map<std::string, QIcon, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        const QString path = picturePath(name, size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return cache.emplace(std::string(name), icon).first->second;
}

}  // namespace velorina
