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

// True from the warning until the keys handed back with it have all arrived.
bool handingBack = false;

// The keys follow the warning at once, sent or posted: they have all arrived
// by the time a call queued after them runs, which a call queued now queues.
void markTheKeysHandedBack() {
    handingBack = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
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
