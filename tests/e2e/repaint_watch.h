#pragma once

// Counts how often a window repaints one spot, from the X server's own
// reports (the DAMAGE extension), and takes pictures of the window in step
// with that count. The server queues every report, so no repaint is missed
// however fast they come or however late the test gets round to looking.

#include <string>
#include <vector>

#include "x_session.h"

struct xcb_connection_t;

namespace e2e {

class RepaintWatch {
public:
    // `spot` is in the window's own coordinates. It should lie inside one
    // control, so that each repaint of that control covers all of it.
    RepaintWatch(const std::string& displayName, Window window, const Rect& spot);
    ~RepaintWatch();
    RepaintWatch(const RepaintWatch&) = delete;
    RepaintWatch& operator=(const RepaintWatch&) = delete;

    // Times the spot has been repainted so far: whole repaints count 1, a
    // repaint of part of it counts its share.
    double repaints();

    struct Shot {
        Screenshot picture;
        double repaints;  // up to the moment of the picture, not one more
    };
    // A picture of `area` (window coordinates) as it was on the screen.
    Shot take(const Rect& area);

private:
    // Reads the reports that have come; those before `sequence` only, if given.
    void collect(unsigned sequence = 0);

    xcb_connection_t* connection_ = nullptr;
    unsigned window_;
    unsigned root_;
    int windowX_ = 0, windowY_ = 0;
    Rect spot_;
    unsigned firstEvent_ = 0;
    double repaints_ = 0;
    // A report that came after the last picture, kept for the next one.
    struct Pending {
        unsigned sequence;
        Rect area;
    };
    std::vector<Pending> pending_;
};

}  // namespace e2e
