#include "screen.h"

#include <QCoreApplication>
#include <QTimer>
#include <string>

#include "access/event_repair.h"
#include "canvas/surface_widget.h"
#include "core/error.h"
#include "form.h"
#include "system/system.h"

namespace velorina {

namespace {
int loadedCount = 0;
}

int Screen::loadedScreens() { return loadedCount; }

void Screen::load() {
    if (loaded_) return;
    createControls();
    loaded_ = true;
    ++loadedCount;
    window().onUserClose = [this] { userClosedWindow(); };
    formLoad();
}

void Screen::show() {
    load();
    window().show();
}

void Screen::unload() {
    if (!loaded_) return;
    loaded_ = false;
    --loadedCount;
    // Off the screen first: controls going one by one from a window that is
    // showing would each have the window work out what they uncover.
    detail::neverReportControlsOf(window().surfaceWidget());
    window().hide();
    destroyControls();
    // A screen frees thousands of small blocks at once; once the event loop
    // has deleted its widgets, hand the free pages back so that switching
    // back and forth all day does not leave the heap ever larger.
    QTimer::singleShot(0, [] { system::handBackFreedMemory(); });
}

// Closing the window that is showing unloads its screen; with no screen left
// the program ends. A switch never gets here: it unloads from a click.
void Screen::userClosedWindow() {
    unload();
    if (loadedCount == 0) QCoreApplication::quit();
}

void Screen::switchTo(ScreenName name) {
    Screen& next = screens_[name];
    unload();
    next.show();
}

void ScreenList::add(ScreenName name, Make make) { entries_.push_back(Entry{name, std::move(make), nullptr}); }

Screen& ScreenList::operator[](ScreenName name) {
    for (Entry& e : entries_) {
        if (e.name != name) continue;
        if (!e.screen) e.screen = e.make(*this);
        return *e.screen;
    }
    throw RuntimeError::invalidCall("no screen numbered " + std::to_string(static_cast<int>(name)));
}

}  // namespace velorina
