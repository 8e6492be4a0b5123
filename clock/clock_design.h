#pragma once

#include "platform/command_button.h"
#include "platform/form.h"

namespace velorina::clock {

inline constexpr FormDesign kForm2{
    .caption = "Orologio 24 ore",
    .innerWidth = 11880,
    .innerHeight = 8595,
    .backColor = Color(0xC0C0FF),
    .maximized = true,
    .autoRedraw = true,
    .fillColor = Color(0xFFFFFF),
};

inline constexpr ButtonDesign kCommand1{.caption = "Precedente", .left = 9360, .top = 7560, .width = 1575, .height = 255};

// The loaded clock screen: its window and every control, built from the design.
struct Form2Controls {
    Form form{kForm2};
    CommandButton Command1{form, kCommand1};
};

}  // namespace velorina::clock
