#pragma once

namespace velorina {

class Form;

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
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The screen's own part: make and drop its loaded state, give its window,
    // and its Load handler.
    virtual void createControls() = 0;
    virtual void destroyControls() = 0;
    virtual Form& window() = 0;
    virtual void formLoad() = 0;

private:
    void userClosedWindow();
    bool loaded_ = false;
};

}  // namespace velorina
