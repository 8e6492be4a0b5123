#include "page_scale.h"

#include <QApplication>
#include <QPixmapCache>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>

namespace velorina::detail {

namespace {

using emscripten::val;

// Qt's web platform makes its canvas and its screen anew only on the browser
// window's resize. The ratio changes without one where the page keeps its size
// in CSS pixels (a window moved to a monitor of another scale): the canvas
// would then be stretched from the old ratio, and what is drawn at the new one
// afterwards would land on the wrong pixels of it. A media query on the
// present ratio tells of each change.
void watchRatio() {
    const val window = val::global("window");
    // The ratio as the browser writes it: at a zoom of 110% no short decimal.
    const std::string ratio = val::global("String")(window["devicePixelRatio"]).as<std::string>();
    val query = window.call<val>("matchMedia", "(resolution: " + ratio + "dppx)");
    val once = val::object();
    once.set("once", true);
    query.call<void>("addEventListener", std::string("change"), val::module_property("velorinaRatioChanged"), once);
}

void ratioChanged(val) {
    val::module_property("qtResizeAllScreens")(val::undefined());
    // The style draws its pictures (a button's frame, a scroll bar's arrows)
    // at the application's ratio, which Qt keeps from the first time it is
    // asked until a screen comes or goes, and keeps them under names that do
    // not say the ratio: both are made again, or they would be stretched.
    QGuiApplicationPrivate::resetCachedDevicePixelRatio();
    QPixmapCache::clear();
    // Qt draws a window again on a new size, but on a new ratio alone it
    // draws only what changes next, into a backing store made anew: every
    // widget is drawn again, each persistent drawing at the new ratio.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        window->update();
        for (QWidget* child : window->findChildren<QWidget*>()) child->update();
    }
    watchRatio();
}

}  // namespace

void followPageScale() { watchRatio(); }

}  // namespace velorina::detail

EMSCRIPTEN_BINDINGS(velorina_page_scale) {
    emscripten::function("velorinaRatioChanged", &velorina::detail::ratioChanged);
}
