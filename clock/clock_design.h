#pragma once

#include "platform/command_button.h"
#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/shape.h"
#include "platform/tab_order.h"
#include "platform/timer.h"

namespace velorina::clock {

// The clock screen's controls, by their design names:
//   form        Form2, the window
//   Command1    the button back to the year screen, "Precedente"
//   PicLuna     the picture box of the dial: its marks and the day/night disc
//               in its drawing, the hands and numerals above; a click shows
//               the credit box
//   Timer1      the once-a-second tick that moves the hands
//   Timer2      a timer with nothing to do, switched off at load
//   hScroll1    the scroll bar that sets the disc, a vertical one despite its
//               name: "INVERNO" (45) at the top, "ESTATE" (140) at the bottom
//   Text1       a hidden label that carries the scroll bar's value to the disc
//   text2       a hidden label, "Scorri per visualizzare"
//   Label3(0-2) the readout's headings: "ORE", "MINUTI", "SECONDI"
//   Label2(0-2) the readout of the hour, the minute and the second
//   Label4      today's long date
//   Label5/6    "INVERNO" and "ESTATE", beside the scroll bar's ends
//   secondo, minuto, ora  the second, minute and hour hands, inside PicLuna
//   centro      the hub of the hands
//   Label1(n)   the hour numerals: element 0 the hidden template, 1 to 24
//               added at load

inline constexpr FontDesign kHeadingFont{.family = "Times New Roman", .points = 9.75, .kind = FontKind::Serif};
inline constexpr FontDesign kReadoutFont{.family = "Times New Roman", .points = 24, .bold = true, .kind = FontKind::Serif};
// In the design's own font every Italian long date fits its label; of the
// free stand-ins only a narrow one does.
inline constexpr FontDesign kDateFont{.family = "MS Sans Serif", .points = 13.5, .narrow = true};
inline constexpr FontDesign kSeasonFont{.family = "MS Sans Serif", .points = 18, .bold = true};
inline constexpr FontDesign kNumeralFont{.family = "MS Sans Serif", .points = 13.5, .bold = true};

inline constexpr Color kYellowText(0x00FFFF);

inline constexpr FormDesign kForm2{
    .caption = "Orologio 24 ore",
    .innerWidth = 11880,
    .innerHeight = 8595,
    .backColor = Color(0xC0C0FF),
    .maximized = true,
    .fillColor = Color(0xFFFFFF),
};

inline constexpr ButtonDesign kCommand1{.caption = "Precedente", .left = 9360, .top = 7560, .width = 1575, .height = 255};

inline constexpr PictureBoxDesign kPicLuna{.left = 360, .top = 240, .width = 7815, .height = 7695};

// Each tick comes just after the turn of a second, so that every second is shown once.
inline constexpr TimerDesign kTimer1{.interval = 1000, .onClockTurn = true};
inline constexpr TimerDesign kTimer2{};

inline constexpr ScrollBarDesign kHScroll1{.left = 8760, .top = 360, .width = 375, .height = 4815,
                                           .min = 45, .max = 140, .value = 45};

inline constexpr LabelDesign kText2{.caption = "Scorri per visualizzare", .left = 9360, .top = 6720, .width = 1815,
                                    .height = 255, .visible = false};

inline constexpr LabelDesign kText1{.caption = "0", .left = 9840, .top = 6360, .width = 615, .height = 300,
                                    .alignment = Alignment::Center, .border = Border::Single, .visible = false};

inline constexpr LabelDesign heading(std::string_view caption, Twips left, Color back) {
    return LabelDesign{.caption = caption, .left = left, .top = 6960, .width = 975, .height = 375, .backColor = back,
                       .foreColor = kYellowText, .font = kHeadingFont, .alignment = Alignment::Center,
                       .border = Border::Single};
}

inline constexpr LabelDesign kLabel3_2 = heading("SECONDI", 10800, Color(0xFF0000));
inline constexpr LabelDesign kLabel3_1 = heading("MINUTI", 9600, Color(0x008000));
inline constexpr LabelDesign kLabel3_0 = heading("ORE", 8400, Color(0x0000FF));

inline constexpr LabelDesign readout(Twips left, Color fore) {
    return LabelDesign{.caption = "0", .left = left, .top = 6240, .width = 975, .height = 615,
                       .backColor = Color(0xE0E0E0), .foreColor = fore, .font = kReadoutFont,
                       .alignment = Alignment::Center};
}

inline constexpr LabelDesign kLabel2_2 = readout(10800, Color(0xFF0000));
inline constexpr LabelDesign kLabel2_1 = readout(9600, Color(0x00C000));
inline constexpr LabelDesign kLabel2_0 = readout(8400, Color(0x0000FF));

inline constexpr LabelDesign kLabel4{.caption = "Label4", .left = 8400, .top = 5400, .width = 3375, .height = 615,
                                     .backColor = Color(0xFFFFFF), .font = kDateFont, .alignment = Alignment::Center,
                                     .border = Border::Single};

inline constexpr LabelDesign kLabel5{.caption = "INVERNO", .left = 9600, .top = 360, .width = 1935, .height = 495,
                                     .backColor = Color(0xFF8080), .foreColor = Color(0xFFFFFF), .font = kSeasonFont,
                                     .alignment = Alignment::Center};

inline constexpr LabelDesign kLabel6{.caption = "ESTATE", .left = 9600, .top = 4680, .width = 2055, .height = 495,
                                     .backColor = Color(0x0000C0), .foreColor = kYellowText, .font = kSeasonFont,
                                     .alignment = Alignment::Center};

// Inside PicLuna, in its inner twips.
inline constexpr LineDesign kSecondo{.x1 = 720, .y1 = 0, .x2 = 3840, .y2 = 0, .borderColor = Color(0xFF0000), .borderWidth = 3};
inline constexpr LineDesign kMinuto{.x1 = 0, .y1 = 840, .x2 = 2520, .y2 = 840, .borderColor = Color(0x00C000), .borderWidth = 4};
inline constexpr LineDesign kOra{.x1 = 2520, .y1 = 2760, .x2 = 720, .y2 = 1800, .borderColor = Color(0x0000FF), .borderWidth = 5};

inline constexpr ShapeDesign kCentro{.left = 3240, .top = 1320, .width = 375, .height = 375, .borderColor = kYellowText,
                                     .borderWidth = 4, .fillStyle = 0, .fillColor = Color(0x000000)};

inline constexpr LabelDesign kLabel1_0{.caption = "12", .left = 720, .top = 1320, .width = 345, .height = 360,
                                       .font = kNumeralFont, .autoSize = true, .transparent = true, .visible = false};

// The loaded clock screen: its window and every control, built from the design.
struct Form2Controls {
    Form form{kForm2};
    CommandButton Command1{form, kCommand1};
    PictureBox PicLuna{form, kPicLuna};
    Timer Timer1{form, kTimer1};
    Timer Timer2{form, kTimer2};
    ScrollBar hScroll1{form, kHScroll1};
    Label text2{form, kText2};
    Label Text1{form, kText1};
    ControlArray<Label> Label3{form, {{2, kLabel3_2}, {1, kLabel3_1}, {0, kLabel3_0}}};
    ControlArray<Label> Label2{form, {{2, kLabel2_2}, {1, kLabel2_1}, {0, kLabel2_0}}};
    Label Label4{form, kLabel4};
    Label Label5{form, kLabel5};
    Label Label6{form, kLabel6};

    Line secondo{PicLuna, kSecondo};
    Line minuto{PicLuna, kMinuto};
    Line ora{PicLuna, kOra};
    Shape centro{PicLuna, kCentro};
    ControlArray<Label> Label1{PicLuna, {{0, kLabel1_0}}};

    // The scroll bar comes first, so it has the focus when the screen opens.
    TabOrder tabOrder{&hScroll1, &PicLuna, &Command1};
};

}  // namespace velorina::clock
