#pragma once

#include <QMessageBox>

namespace velorina::detail {

// Qt's message box, kept inside the available area of its screen. Qt sizes a
// box to its text and buttons and limits only its width, so a style sheet or
// a scale that makes its controls huge would leave the OK button beyond the
// screen's edge, where no one can press it; this box is made no larger than
// the area, its controls share what there is, and it is moved onto it.
class FittingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override;

private:
    void fitTheScreen();
    bool fitting_ = false;
};

}  // namespace velorina::detail
