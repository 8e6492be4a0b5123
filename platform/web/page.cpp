#include "page.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <emscripten/val.h>

#include "access_mirror.h"
#include "page_scale.h"

namespace velorina::detail {

namespace {

// A page has no system fonts: the free faces that stand in for the designs'
// fonts come with the program, as the desktop finds them installed.
void addCompiledInFonts() {
    for (const char* face : {"VelorinaPageSans-Regular", "VelorinaPageSans-Bold", "VelorinaPageSansNarrow-Regular",
                             "VelorinaPageSerif-Regular", "VelorinaPageSerif-Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/velorina/fonts/%1.ttf").arg(QLatin1String(face)));
}

// The screen's window that shows, as the desktop's task bar would name it: a
// box over it keeps the window's name.
QWidget* shownWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QDialog*>(window)) return window;
    return nullptr;
}

// The page's title is the title of the window that shows, so that the tab
// says what a title bar would.
class PageTitle : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::WindowTitleChange:
            case QEvent::Show:
            case QEvent::Hide:
                if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) follow();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void follow() {
        const QWidget* window = shownWindow();
        if (!window) return;
        const QString title = window->windowTitle();
        if (title == written_) return;
        written_ = title;
        emscripten::val::global("document").set("title", title.toStdString());
    }

    QString written_;
};

}  // namespace

void startPage() {
    addCompiledInFonts();
    qApp->installEventFilter(new PageTitle(qApp));
    startAccessibleMirror();
    followPageScale();
}

}  // namespace velorina::detail
