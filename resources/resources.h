#pragma once

#include <string_view>

namespace velorina::resources {

// The string table's text: lines of "number<TAB>text"; lines starting with #
// are comments.
std::string_view stringTable();

// The XPM data of a picture at one of its drawn sizes (16, 32, ... pixels
// square), for an XPM reader; none if the picture has no such size.
const char* const* xpmPicture(std::string_view name, int size);

}  // namespace velorina::resources
