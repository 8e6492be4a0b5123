#include "form.h"
#include "form_p.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "canvas/surface_widget.h"
#include "access/widget_accessible.h"
#include "widgets_p.h"
#include "events/events.h"
#include "paint/pictures.h"
#include "core/error.h"
#include "core/pixels.h"

namespace velorina {

namespace {

SurfaceWidget* makeWindow(const FormDesign& design) {
    auto* surfaceWidget = new SurfaceWidget(nullptr);
    surfaceWidget->setFrameShape(QFrame::NoFrame);
    surfaceWidget->setWindowTitle(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    if (!design.icon.empty()) surfaceWidget->setWindowIcon(pictureIcon(design.icon));
    detail::markAccessibleWindow(surfaceWidget, true);
#if !defined(Q_OS_WASM)
    // Ctrl+Q, the desktops' key for quitting, closes the window as its close
    // box does. In a page it is the browser's.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), surfaceWidget), &QShortcut::activated, surfaceWidget,
                     &QWidget::close);
#endif
    surfaceWidget->resize(detail::wholePixels(design.innerWidth), detail::wholePixels(design.innerHeight));
    return surfaceWidget;
}

// The window system makes no window wider or taller than this many device
// pixels (X's places are 16 bits, and Qt keeps inside them on every system).
constexpr double kLargestWindowSide = 32767;

// A form draws at its designed size from its Load on, maximised or not, so a
// designed size the window system cannot give at this scale is a screen that
// cannot be shown: it ends the program with a message rather than drawing,
// for minutes, into an image of gigabytes that no window will ever show.
void requireShowable(const QWidget& window, const FormDesign& design) {
    const double ratio = window.devicePixelRatioF();
    const double width = std::ceil(detail::logicalPixels(design.innerWidth) * ratio);
    const double height = std::ceil(detail::logicalPixels(design.innerHeight) * ratio);
    if (width <= kLargestWindowSide && height <= kLargestWindowSide) return;
    throw RuntimeError::cannotShow(window.windowTitle().toStdString(), width, height,
                                   static_cast<int>(kLargestWindowSide));
}

// Every form that exists, for the change of date.
std::vector<Form*> forms;

// Between two looks at the date, at most this long: a clock set while no
// timer ticks is seen within it.
constexpr int kDateLookMs = 5000;
// Just after midnight, so that a look a little early or late still sees the new day.
constexpr int kPastMidnightMs = 20;
constexpr long long kMsPerDay = 24LL * 3600 * 1000;

class DateWatch : public QObject {
public:
    explicit DateWatch(QObject* parent) : QObject(parent), seen_(dateToday()) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            look();
            schedule();
        });
        schedule();
    }

    static DateWatch& instance() {
        static QPointer<DateWatch> watch;
        if (!watch) watch = new DateWatch(QCoreApplication::instance());
        return *watch;
    }

    // The next look: at midnight, unless the time between looks ends first.
    void schedule() {
        const long long toMidnight = kMsPerDay - msOfDay(timeOfDay()) + kPastMidnightMs;
        timer_.start(static_cast<int>(std::clamp<long long>(toMidnight, 1, kDateLookMs)));
    }

    void look() {
        const Date now = dateToday();
        if (now == seen_) return;
        const Date was = std::exchange(seen_, now);
        // A handler may unload its screen, and with it its form.
        const std::vector<Form*> atLook = forms;
        for (Form* form : atLook) {
            if (std::find(forms.begin(), forms.end(), form) == forms.end() || !form->onDateChange) continue;
            const detail::HandlerRun running(true);
            guarded([&] { runHandler(form->onDateChange, was, now); });
        }
    }

private:
    QTimer timer_;
    Date seen_;
};

}  // namespace

void detail::lookAtTheDate() { DateWatch::instance().look(); }

Form::Form(const FormDesign& design)
    : Surface(makeWindow(design), design.backColor, design.fillColor),
      designWidth_(design.innerWidth),
      designHeight_(design.innerHeight),
      maximized_(design.maximized) {
    SurfaceWidget* window = surfaceWidget();
    try {
        requireShowable(*window, design);
    } catch (...) {
        detail::markAccessibleWindow(window, false);
        delete window;
        throw;
    }
    window->onMouseMove = [this](QMouseEvent* e) { detail::dispatchMouse(onMouseMove, e, QPoint()); };
    window->onUserClose = [this] { detail::dispatch(onUserClose); };
    forms.push_back(this);
    // A form built now reads the date as it is now: the forms before it are
    // told of a change first (with no other form, no one is owed one), and
    // the next look counts from here.
    DateWatch::instance().look();
    DateWatch::instance().schedule();
}

Form::~Form() {
    std::erase(forms, this);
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
#if defined(Q_OS_WASM)
    // In a page the window is the page, as a maximised window is the
    // desktop's work area: it fills it, with no title bar of Qt's own (the
    // page's title is the window's).
    if (maximized_)
        surfaceWidget()->showFullScreen();
#else
    if (maximized_)
        surfaceWidget()->showMaximized();
#endif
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
