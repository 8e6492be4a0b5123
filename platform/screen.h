#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screen_name.h"

namespace velorina {

class Form;
class ScreenList;

// One screen of the program. The object lives as long as the program; its
// loaded state (window, controls, drawings) exists from load() to unload().
class Screen {
public:
    virtual ~Screen() = default;

    bool loaded() const { return loaded_; }
    // Builds the window and the controls from the design, then runs Load.
    void load();
    // Loads the screen if needed, then shows it, modeless.
    void show();
    // Discards the window, the controls and the drawings. Safe from inside one
    // of the screen's own handlers.
    void unload();

    static int loadedScreens();

protected:
    explicit Screen(ScreenList& screens) : screens_(screens) {}
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // What a switching button does: unloads this screen, then shows the one
    // of that design name, loading it afresh.
    void switchTo(ScreenName name);

    virtual void formLoad() = 0;

private:
    template <typename Controls>
    friend class ScreenOf;
    // Made and dropped by ScreenOf, which every screen builds on.
    virtual void createControls() = 0;
    virtual void destroyControls() = 0;
    virtual Form& window() = 0;

    void userClosedWindow();
    ScreenList& screens_;
    bool loaded_ = false;
};

// A screen whose loaded state is one Controls value, built from its design
// sheet: a struct whose member `form` is the window. The screen gives its
// Load handler, its other handlers and bind(), which ties them to the
// controls as they are made.
template <typename Controls>
class ScreenOf : public Screen {
public:
    // The loaded controls; null while the screen is unloaded.
    Controls* ui() { return ui_.get(); }

protected:
    explicit ScreenOf(ScreenList& screens) : Screen(screens) {}
    virtual void bind(Controls& ui) = 0;

private:
    void createControls() final {
        ui_ = std::make_unique<Controls>();
        bind(*ui_);
    }
    void destroyControls() final { ui_.reset(); }
    Form& window() final { return ui_->form; }

    std::unique_ptr<Controls> ui_;
};

// The program's screens by their designs' names. Each object is made the
// first time it is asked for and lives as long as the list.
class ScreenList {
public:
    using Make = std::function<std::unique_ptr<Screen>(ScreenList&)>;

    ScreenList() = default;
    ScreenList(const ScreenList&) = delete;
    ScreenList& operator=(const ScreenList&) = delete;

    void add(ScreenName name, Make make);
    // Raises the platform's error for a name that was never added.
    Screen& operator[](ScreenName name);

private:
    struct Entry {
        ScreenName name;
        Make make;
        std::unique_ptr<Screen> screen;
    };
    std::vector<Entry> entries_;
};

}  // namespace velorina
