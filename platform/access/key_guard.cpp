#include "key_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>

namespace velorina::detail {

namespace {

// What Qt's bridge says, just before it gives the program the keys it asked
// the screen reader about and heard nothing of.
constexpr char kUnansweredKeys[] = "QSpiApplication::keyEventError";

// True from the moment the keys are handed back until they have all arrived.
bool handingBack = false;

// The keys come as posted events, right after the warning: the first queued
// call runs before them and the one it queues runs after them.
void markTheKeysHandedBack() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        handingBack = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { handingBack = false; }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

QtMessageHandler previous = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String(kUnansweredKeys)) && QCoreApplication::instance())
        markTheKeysHandedBack();
    if (previous) previous(type, context, text);
}

// The keypad's keys are the screen reader's commands (Orca's flat review and
// "where am I"); with Num Lock off they would reach the program as the
// arrows, Home, Page Up and Enter.
class HandedBackKeys : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A key handed back is a copy of the one the window system gave, as
        // spontaneous as that one.
        if (!handingBack || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
            return QObject::eventFilter(target, event);
        return static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::KeypadModifier);
    }
};

}  // namespace

void guardScreenReaderKeys() {
    static HandedBackKeys filter;
    static const bool installed = [] {
        QCoreApplication::instance()->installEventFilter(&filter);
        previous = qInstallMessageHandler(&watchMessages);
        return true;
    }();
    (void)installed;
}

}  // namespace velorina::detail
