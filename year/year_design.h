#pragma once

#include "platform/array_focus.h"
#include "platform/command_button.h"
#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/tab_order.h"

namespace velorina::year {

// The year screen's controls, by their design names:
//   form        Form1, the window; its persistent drawing holds the night band
//   Command1    the button to the clock screen, "Orologio 24 ore"
//   Label2(0-3) the four season names in the corners
//   Label1      the date label at the top: today, then the day pointed at
//   Image2      the Sun, in the middle
//   Image1(n)   the day markers: element 0 the hidden template, 1 to 365 the
//               days of the ring, added at load
//   Image1Focus the ring of days as one stop of the Tab order

inline constexpr FontDesign kSeasonFont{.family = "MS Sans Serif", .points = 24};

inline constexpr FormDesign kForm1{
    .caption = "Form1",
    .innerWidth = 11880,
    .innerHeight = 8595,
    .backColor = Color(0xC0FFFF),
    .maximized = true,
    .icon = "moon",
};

inline constexpr ButtonDesign kCommand1{.caption = "Orologio 24 ore", .left = 4920, .top = 7560, .width = 1215, .height = 495};

inline constexpr LabelDesign season(std::string_view caption, Twips left, Twips top, Color back, Color fore) {
    return LabelDesign{.caption = caption, .left = left, .top = top, .width = 2655, .height = 735, .backColor = back,
                       .foreColor = fore, .font = kSeasonFont, .alignment = Alignment::Center};
}

inline constexpr LabelDesign kLabel2_0 = season("primavera", 720, 7200, Color(0x80FF80), Color(0x0000FF));
inline constexpr LabelDesign kLabel2_1 = season("estate", 720, 960, Color(0x0080FF), Color(0x00FF00));
inline constexpr LabelDesign kLabel2_2 = season("autunno", 7920, 960, Color(0x0000C0), Color(0x00FFFF));
inline constexpr LabelDesign kLabel2_3 = season("inverno", 8040, 7200, Color(0xC0C0C0), Color(0xFF8080));

inline constexpr LabelDesign kLabel1{
    .caption = "Label1", .left = 4845, .top = 120, .width = 1485, .height = 615, .backColor = Color(0xFFFFFF),
    .font = kSeasonFont, .alignment = Alignment::Center, .border = Border::Single, .autoSize = true,
};

inline constexpr ImageDesign kImage2{.picture = "sun", .left = 5280, .top = 3960, .width = 480, .height = 480};

inline constexpr ImageDesign kImage1_0{
    .picture = "page", .left = 360, .top = 6000, .width = 120, .height = 480, .stretch = true, .visible = false,
};

// The loaded year screen: its window and every control, built from the design.
struct Form1Controls {
    Form form{kForm1};
    CommandButton Command1{form, kCommand1};
    ControlArray<Label> Label2{form, {{0, kLabel2_0}, {1, kLabel2_1}, {2, kLabel2_2}, {3, kLabel2_3}}};
    Label Label1{form, kLabel1};
    ImageBox Image2{form, kImage2};
    ControlArray<ImageBox> Image1{form, {{0, kImage1_0}}};

    // The ring of days is one stop of the Tab order, after the button, which
    // has the focus when the window opens, so that Enter or Space switches at once.
    ArrayFocus Image1Focus{Image1};
    TabOrder tabOrder{&Command1, &Image1Focus};
};

}  // namespace velorina::year
