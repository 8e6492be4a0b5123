#pragma once

#include <optional>
#include <string_view>

#include "checked.h"
#include "color.h"
#include "twips.h"

namespace velorina {

// The pieces of a screen's design sheet. Every screen writes its design as
// designated initialisers of these, so the sheet reads like its table.

enum class FontKind { SansSerif, Serif };

struct FontDesign {
    std::string_view family = {};
    double points = 8.25;
    bool bold = false;
    FontKind kind = FontKind::SansSerif;
    // Drawn in the narrow cut of the stand-in for a font that the system
    // lacks: for a box measured in a font narrower than its stand-in.
    bool narrow = false;
};

enum class Alignment { Left, Center, Right };
enum class Border { None, Single };

struct FormDesign {
    std::string_view caption = {};
    Twips innerWidth = 0;
    Twips innerHeight = 0;
    std::optional<Color> backColor = std::nullopt;  // none: the desktop's dialogue colour
    bool maximized = false;
    std::optional<Color> fillColor = std::nullopt;
    std::string_view icon = {};  // a picture name; empty: the program's icon
};

struct ButtonDesign {
    std::string_view caption = {};
    Twips left = 0, top = 0, width = 0, height = 0;
};

struct LabelDesign {
    std::string_view caption = {};
    Twips left = 0, top = 0, width = 0, height = 0;
    std::optional<Color> backColor = std::nullopt;  // none: the dialogue colour
    std::optional<Color> foreColor = std::nullopt;  // none: the dialogue text colour
    std::optional<FontDesign> font = std::nullopt;  // none: the desktop's dialogue font
    Alignment alignment = Alignment::Left;
    Border border = Border::None;
    bool autoSize = false;
    bool transparent = false;
    bool visible = true;
};

struct ImageDesign {
    std::string_view picture = {};  // a picture name from the program's resources
    Twips left = 0, top = 0, width = 0, height = 0;
    bool stretch = false;  // false: the box takes the picture's own size
    bool visible = true;
};

struct PictureBoxDesign {
    Twips left = 0, top = 0, width = 0, height = 0;  // outer size, border included
    std::optional<Color> backColor = std::nullopt;   // none: the dialogue colour
};

// A line control: windowless, drawn by its picture box above the drawing.
struct LineDesign {
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color borderColor = Color(0x000000);
    int borderWidth = 1;  // pixels
    bool visible = true;
};

// A circle shape control: windowless like a line. The circle is the largest
// that fits the box, centred in it, with its border inside the box.
struct ShapeDesign {
    Twips left = 0, top = 0, width = 0, height = 0;
    Color borderColor = Color(0x000000);
    int borderWidth = 1;  // pixels
    int fillStyle = 1;    // 0 solid, 1 transparent
    Color fillColor = Color(0x000000);
    bool visible = true;
};

struct TimerDesign {
    int interval = 0;  // milliseconds; 0 never ticks
    bool enabled = true;
    // Ticks just after the clock of the day passes each whole multiple of the
    // interval, rather than counting intervals from when the timer started.
    bool onClockTurn = false;
};

// A vertical scroll bar: Min at the top end, Max at the bottom end.
struct ScrollBarDesign {
    Twips left = 0, top = 0, width = 0, height = 0;
    Int16 min = 0, max = 32767, value = 0;
    Int16 smallChange = 1, largeChange = 1;
};

}  // namespace velorina
