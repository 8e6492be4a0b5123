#include "form.h"

#include <QAccessible>
#include <QIcon>
#include <QMouseEvent>
#include <QShortcut>

#include "canvas/surface_widget.h"
#include "access/widget_accessible.h"
#include "widgets_p.h"
#include "events/events.h"
#include "paint/pictures.h"
#include "core/pixels.h"

namespace velorina {

namespace {

SurfaceWidget* makeWindow(const FormDesign& design) {
    auto* surfaceWidget = new SurfaceWidget(nullptr);
    surfaceWidget->setFrameShape(QFrame::NoFrame);
    surfaceWidget->setWindowTitle(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    if (!design.icon.empty()) surfaceWidget->setWindowIcon(pictureIcon(design.icon));
    detail::markAccessibleWindow(surfaceWidget, true);
    // Ctrl+Q, the desktops' key for quitting, closes the window as its close
    // box does.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), surfaceWidget), &QShortcut::activated, surfaceWidget,
                     &QWidget::close);
    surfaceWidget->resize(detail::wholePixels(design.innerWidth), detail::wholePixels(design.innerHeight));
    return surfaceWidget;
}

}  // namespace

Form::Form(const FormDesign& design)
    : Surface(makeWindow(design), design.backColor, design.fillColor),
      designWidth_(design.innerWidth),
      designHeight_(design.innerHeight),
      maximized_(design.maximized) {
    SurfaceWidget* window = surfaceWidget();
    window->onMouseMove = [this](QMouseEvent* e) { detail::dispatchMouse(onMouseMove, e, QPoint()); };
    window->onUserClose = [this] { detail::dispatch(onUserClose); };
}

Form::~Form() {
    SurfaceWidget* window = surfaceWidget();
    window->onMouseMove = nullptr;
    window->onUserClose = nullptr;
    detail::markAccessibleWindow(window, false);
    window->hide();
    // The window may be in the middle of delivering the event that unloads it.
    window->deleteLater();
}

// Qt tells no screen reader of a new title, and the titles of the marked days
// are worth saying.
void Form::setCaption(std::string_view text) {
    const QString title = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (title == surfaceWidget()->windowTitle()) return;
    surfaceWidget()->setWindowTitle(title);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(surfaceWidget(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Form::announce(std::string_view text) {
    detail::say(surfaceWidget(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form::hide() { surfaceWidget()->hide(); }

void Form::show() {
    shown_ = true;
    if (maximized_)
        surfaceWidget()->showMaximized();
    else
        surfaceWidget()->show();
    surfaceWidget()->raise();
    surfaceWidget()->activateWindow();
}

QWidget* windowOf(const Form& form) { return form.surfaceWidget(); }

void Form::setAccessibleName(std::string_view text) { detail::setAccessibleName(surfaceWidget(), text); }

void Form::setAccessibleDescription(std::string_view text) {
    surfaceWidget()->setAccessibleDescription(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Until the window is shown its size is only a request, so the Load handler
// is told the designed size.
Twips Form::reportedWidth() const { return shown_ ? Surface::reportedWidth() : designWidth_; }
Twips Form::reportedHeight() const { return shown_ ? Surface::reportedHeight() : designHeight_; }

}  // namespace velorina
