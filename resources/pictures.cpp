/*
 * Finds pictures compiled in from XPM files by name and pixel size in a constant table, and hands
 * out pointers to their static string arrays, which the caller must not free.
 */
#include "resources.h"

#include <array>

// XPM files are C arrays of strings: they are compiled in as they stand.
#include "moon-16.xpm"
#include "moon-32.xpm"
#include "moon-48.xpm"
#include "moon-64.xpm"
#include "moon-128.xpm"
#include "page-16.xpm"
#include "page-32.xpm"
#include "sun-16.xpm"
#include "sun-32.xpm"

namespace velorina::resources {

namespace {

struct Picture {
    std::string_view name;
    int size;
    const char* const* xpm;
};

constexpr std::array kPictures{
    Picture{"moon", 16, moon_16_xpm},  Picture{"moon", 32, moon_32_xpm},   Picture{"moon", 48, moon_48_xpm},
    Picture{"moon", 64, moon_64_xpm},  Picture{"moon", 128, moon_128_xpm}, Picture{"page", 16, page_16_xpm},
    Picture{"page", 32, page_32_xpm},  Picture{"sun", 16, sun_16_xpm},     Picture{"sun", 32, sun_32_xpm},
};

}  // namespace

const char* const* xpmPicture(std::string_view name, int size) {
    // Name and size must both match exactly: "page" at 48 gives null, as no nearest size is tried.
    for (const Picture& p : kPictures)
        if (p.name == name && p.size == size) return p.xpm;
    return nullptr;
}

}  // namespace velorina::resources
