#pragma once

#include <functional>
#include <memory>

#include "control.h"
#include "core/design.h"
#include "surface.h"

namespace velorina {

// A drawing surface inside a form, with a sunken border. Its ScaleWidth and
// ScaleHeight are the inner size, without the border; the controls it holds,
// windowed or not, are placed in those inner twips.
class PictureBox : public Control, public Surface, public Container {
public:
    using Design = PictureBoxDesign;
    PictureBox(Container& parent, const PictureBoxDesign& design);
    ~PictureBox();

    // A left-button press and release on the box, its lines or its shapes;
    // Enter or Space while it has the focus; a screen reader's press.
    std::function<void()> onClick;

    SurfaceWidget* surfaceWidget() const override { return Surface::surfaceWidget(); }
    int innerOffsetPx() const override;

private:
    bool pressed_ = false;  // the left button went down on the box
};

}  // namespace velorina
