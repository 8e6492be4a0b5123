// A form the window system cannot make, at the scale in force, is refused as
// it is built, with the error that ends the program; one just inside the
// window system's limit is built as ever. The screen tests run at scale 1
// (or at the QT_SCALE_FACTOR they are given), where a logical pixel is 15
// twips and the limit is 32 767 device pixels a side.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <string>

#include "platform/core/error.h"
#include "platform/form.h"

namespace {

// Twips of a side of the given device pixels at the primary screen's ratio.
float twipsFor(double devicePixels) {
    return static_cast<float>(devicePixels / QGuiApplication::primaryScreen()->devicePixelRatio() * 15.0);
}

TEST(FormSize, OneTheWindowSystemCannotMakeIsRefusedAsItIsBuilt) {
    const struct {
        double width, height;
        bool made;
    } cases[] = {
        // A pixel inside and outside the limit: twips in single precision at a
        // ratio such as 1.5 come back a little off the whole pixel.
        {32766, 400, true},  {400, 32766, true},  {32766, 32766, true},
        {32769, 400, false}, {400, 32769, false}, {1e6, 1e6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const velorina::FormDesign design{.caption = "Prova", .innerWidth = twipsFor(c.width),
                                          .innerHeight = twipsFor(c.height)};
        if (c.made) {
            EXPECT_NO_THROW(velorina::Form{design});
            continue;
        }
        try {
            velorina::Form form{design};
            ADD_FAILURE() << "built";
        } catch (const velorina::RuntimeError& e) {
            EXPECT_EQ(e.number(), 7);
            EXPECT_NE(std::string(e.what()).find("\"Prova\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
