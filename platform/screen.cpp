#include "screen.h"

#include <QCoreApplication>

#include "form.h"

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
    destroyControls();
}

// Closing the window that is showing unloads its screen; with no screen left
// the program ends. A switch never gets here: it unloads from a click.
void Screen::userClosedWindow() {
    unload();
    if (loadedCount == 0) QCoreApplication::quit();
}

}  // namespace velorina
