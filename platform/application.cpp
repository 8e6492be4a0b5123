#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "control.h"
#include "events/events.h"
#include "core/error.h"
#include "access/bus_guard.h"
#include "access/focus_indicator.h"
#include "access/event_repair.h"
#include "access/key_guard.h"
#include "access/widget_accessible.h"
#include "paint/pictures.h"
#include "core/program_name.h"
#include "system/system.h"
#include "timer_p.h"
#if defined(Q_OS_WASM)
#include "web/page.h"
#endif

namespace velorina {

namespace {

// While the window system starts, Qt's complaints are held back: if it cannot
// start at all, or starts with no screen to show a window on, the user gets
// one clear line and an exit status instead of a crash; if it can, what it
// said goes on to Qt's usual output. A fatal message of Qt's later on still
// ends the program with a line and a status, never an abort.
class StartupMessages {
public:
    StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::hold); }
    void release() {
        if (QGuiApplication::screens().isEmpty()) cannotStart(QStringLiteral("nessuno schermo"));
        qInstallMessageHandler(&StartupMessages::pass);
        for (const Held& m : held_) previous_(m.type, QMessageLogContext(), m.text);
        held_.clear();
    }

private:
    struct Held {
        QtMsgType type;
        QString text;
    };
    [[noreturn]] static void cannotStart(const QString& text) {
        // An error said on the way is the reason; else the first word of warning, else this.
        QString reason = held_.empty() ? text : held_.front().text;
        for (const Held& m : held_)
            if (m.type == QtCriticalMsg) {
                reason = m.text;
                break;
            }
        std::fprintf(stderr, "velorina: impossibile aprire lo schermo: %s\n", qPrintable(reason.section('\n', 0, 0)));
        std::_Exit(kFatalExitStatus);
    }
    static void hold(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) cannotStart(text);
        held_.push_back(Held{type, text});
    }
    static void pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) return previous_(type, context, text);
        std::fprintf(stderr, "velorina: %s\n", qPrintable(text.section('\n', 0, 0)));
        std::_Exit(kFatalExitStatus);
    }
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

}  // namespace

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) { messages.release(); }
    system::FontsWarmup fonts;
    // The program's icon, which the first window needs before it is shown.
    IconAhead icon{"moon"};
    StartupMessages messages;
    QApplication app;
};

namespace {

// Qt's own texts, a scroll bar's context menu among them, in the user's
// language where Qt has them; the translator lives as long as the
// application.
void installQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void configureApplication() {
    // The designs name Windows fonts; these free ones have the same metrics or
    // come closest, so that captions fit their designed boxes. The page has
    // its own cut-down copies of the Liberation faces, under other names.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Velorina Page Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Velorina Page Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("DejaVu Serif")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    QApplication::setApplicationName(QString::fromUtf8(kProgramName.data(), kProgramName.size()));
    QApplication::setDesktopFileName(QStringLiteral("velorina"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A window with no icon of its own shows this one, in its title bar and
    // the task bar.
    QApplication::setWindowIcon(pictureIcon("moon"));
    detail::installAccessibleRoles();
    detail::repairAccessibilityEvents();
    detail::guardAccessibilityBus();
    detail::guardScreenReaderKeys();
    detail::installTicksBeforeInput();
    detail::watchKeyboardUse();
    installQtTranslation();
    // Qt's painter hands a fill of more than a few dozen rows out to the
    // global thread pool, one thread per core. What these screens repaint
    // each second is small, so waking every core costs more than it saves;
    // one helper thread keeps the wake-ups to one.
#if QT_CONFIG(thread)
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
#if defined(Q_OS_WASM)
    detail::startPage();
#endif
}

Application::Application(int& argc, char** argv) : impl_((system::beforeTheWindowSystem(), std::make_unique<Impl>(argc, argv))) {
    configureApplication();
}

bool Application::displayAvailable() {
    if (system::displayNamed()) return true;
    std::fprintf(stderr, "velorina: nessuno schermo disponibile: DISPLAY non è impostato\n");
    return false;
}

void Application::useStartingConsole() { system::useStartingConsole(); }

Application::~Application() = default;

int Application::run(const std::function<void()>& start) {
    impl_->fonts.wait();
    if (!guarded(start)) return kFatalExitStatus;
    const int status = QApplication::exec();
    return endingAfterError() ? kFatalExitStatus : status;
}

}  // namespace velorina
