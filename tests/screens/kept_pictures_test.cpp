// Lines and circles that stay where they are are shown again from pictures
// kept of them. Those pictures must set exactly the pixels that drawing the
// items would, at every scale CTest runs this at and wherever the container
// lies within a device pixel.

#include <gtest/gtest.h>

#include <QBackingStore>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/line.h"
#include "platform/picture_box.h"
#include "platform/shape.h"
#include "screen_fixture.h"
#include "canvas/windowless_host.h"
#include "windowless_control_p.h"

using namespace testing_support;
using velorina::Color;

namespace {

constexpr velorina::FormDesign kDesign{.caption = "pictures", .innerWidth = 9000, .innerHeight = 6000,
                                       .backColor = Color(0xC0FFFF)};

// The window's own pixels, as its last repaints left them, in device pixels.
QImage onScreen(QWidget* window) {
    QPaintDevice* device = window->backingStore()->paintDevice();
    EXPECT_EQ(device->devType(), QInternal::Image);
    QImage pixels = static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels.copy(QRect(QPoint(0, 0), window->size() * window->devicePixelRatioF()));
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Hands of every width at many angles, and circles filled and hollow, on the
// form and on two picture boxes whose corners fall on odd logical pixels.
struct Items {
    velorina::Form form{kDesign};
    velorina::PictureBox oddBox{form, {.left = 4515, .top = 315, .width = 3015, .height = 2985}};
    velorina::PictureBox evenBox{form, {.left = 4500, .top = 3300, .width = 3000, .height = 2700}};
    std::vector<std::unique_ptr<velorina::Line>> lines;
    std::vector<std::unique_ptr<velorina::Shape>> shapes;

    Items() {
        int k = 0;
        for (velorina::Container* c : std::initializer_list<velorina::Container*>{&form, &oddBox, &evenBox}) {
            const double cx = c == &form ? 2200 : 1490, cy = c == &form ? 2900 : 1330;
            for (int a = 0; a < 360; a += 23, ++k) {
                const double r = 500 + (k % 5) * 190, t = a * M_PI / 180;
                lines.push_back(std::make_unique<velorina::Line>(
                    *c, velorina::LineDesign{.x1 = static_cast<float>(cx + 7 * (k % 3)), .y1 = static_cast<float>(cy),
                                             .x2 = static_cast<float>(cx + r * std::sin(t)),
                                             .y2 = static_cast<float>(cy - r * std::cos(t)),
                                             .borderColor = Color(0x0000FF + 0x2000 * (k % 7)),
                                             .borderWidth = 1 + k % 6}));
            }
            for (int s = 0; s < 4; ++s)
                shapes.push_back(std::make_unique<velorina::Shape>(
                    *c, velorina::ShapeDesign{.left = static_cast<float>(cx - 180 - 37 * s), .top = static_cast<float>(cy + 100 * s),
                                              .width = static_cast<float>(360 + 75 * s), .height = static_cast<float>(375 + 40 * s),
                                              .borderColor = Color(0x00FFFF), .borderWidth = 1 + s,
                                              .fillStyle = s % 2, .fillColor = Color(0x000000)}));
        }
        form.show();
        settle();
    }

    void keepPictures(bool on) {
        for (auto* host : {&lines.front()->item().host(), &lines[20]->item().host(), &lines.back()->item().host()}) host->setKeepingPictures(on);
    }
    // What the window shows with every item drawn straight through the painter.
    QImage drawn() {
        keepPictures(false);
        QImage image = grab(windowOf(form));
        keepPictures(true);
        return image;
    }
};

}  // namespace

TEST(HighDpiItems, KeptPicturesSetThePixelsTheItemsWould) {
    Items items;
    QWidget* window = windowOf(items.form);
    const QImage drawn = items.drawn();
    grab(window);  // the first paint at each place draws
    const QImage kept = grab(window);
    EXPECT_EQ(items.lines.front()->item().host().keptPictures(), 16 + 4);
    EXPECT_EQ(differingPixels(kept, drawn), 0);

    // The same on the window itself, repainted in pieces as a moving hand is.
    window->update(QRect(0, 0, window->width() / 2, window->height() / 3));
    window->update(QRect(window->width() / 3, window->height() / 2, window->width() / 2, window->height() / 2));
    settle();
    window->repaint();
    settle();
    EXPECT_EQ(differingPixels(onScreen(window), drawn), 0);
}

TEST(HighDpiItems, AMovedItemIsDrawnAgainNotCopied) {
    Items items;
    QWidget* window = windowOf(items.form);
    grab(window);
    grab(window);
    for (std::size_t i = 0; i < items.lines.size(); i += 3) items.lines[i]->setX2(items.lines[i]->x2() + 200);
    items.shapes[1]->setLeft(items.shapes[1]->left() + 100);
    settle();
    const QImage drawn = items.drawn();
    EXPECT_EQ(differingPixels(grab(window), drawn), 0);
    EXPECT_EQ(differingPixels(grab(window), drawn), 0);
    EXPECT_EQ(differingPixels(onScreen(window), drawn), 0);
}
