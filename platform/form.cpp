#include "form.h"

#include <QAccessible>
#include <QIcon>
#include <QMouseEvent>
#include <QShortcut>

#include "paint/canvas.h"
#include "widgets/control_widget.h"
#include "widgets/events.h"
#include "paint/pictures.h"
#include "core/pixels.h"

namespace velorina {

namespace detail {

class FormEvents : public CanvasOwner {
public:
    explicit FormEvents(Form& form) : form_(form) {}
    void canvasMouseMove(QMouseEvent* e) override { dispatchMouse(form_.onMouseMove, e, QPoint()); }
    void canvasMouseDown(QMouseEvent*) override {}
    void canvasUserClose() override { dispatch(form_.onUserClose); }

private:
    Form& form_;
};

}  // namespace detail

namespace {

detail::Canvas* makeWindow(const FormDesign& design) {
    auto* canvas = new detail::Canvas(nullptr);
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setWindowTitle(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    if (!design.icon.empty()) canvas->setWindowIcon(pictureIcon(design.icon));
    detail::markAccessibleWindow(canvas, true);
    // Ctrl+Q, the desktops' key for quitting, closes the window as its close
    // box does.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), canvas), &QShortcut::activated, canvas,
                     &QWidget::close);
    canvas->resize(detail::wholePixels(design.innerWidth), detail::wholePixels(design.innerHeight));
    return canvas;
}

}  // namespace

Form::Form(const FormDesign& design)
    : Surface(makeWindow(design), design.backColor, design.fillColor),
      events_(std::make_unique<detail::FormEvents>(*this)),
      designWidth_(design.innerWidth),
      designHeight_(design.innerHeight),
      maximized_(design.maximized) {
    canvas()->setOwner(events_.get());
}

Form::~Form() {
    detail::Canvas* window = canvas();
    window->setOwner(nullptr);
    detail::markAccessibleWindow(window, false);
    window->hide();
    // The window may be in the middle of delivering the event that unloads it.
    window->deleteLater();
}

// Qt tells no screen reader of a new title, and the titles of the marked days
// are worth saying.
void Form::setCaption(std::string_view text) {
    const QString title = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (title == canvas()->windowTitle()) return;
    canvas()->setWindowTitle(title);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(canvas(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Form::announce(std::string_view text) {
    detail::say(canvas(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form::hide() { canvas()->hide(); }

void Form::show() {
    shown_ = true;
    if (maximized_)
        canvas()->showMaximized();
    else
        canvas()->show();
    canvas()->raise();
    canvas()->activateWindow();
}

QWidget* windowOf(const Form& form) { return form.hostCanvas(); }

void Form::setAccessibleDescription(std::string_view text) {
    canvas()->setAccessibleDescription(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Until the window is shown its size is only a request, so the Load handler
// is told the designed size.
Twips Form::reportedWidth() const { return shown_ ? Surface::reportedWidth() : designWidth_; }
Twips Form::reportedHeight() const { return shown_ ? Surface::reportedHeight() : designHeight_; }

}  // namespace velorina
