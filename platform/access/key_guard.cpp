#include "key_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace velorina::detail {

namespace {

// What Qt's bridge says, just before it gives the program every key it has
// asked the screen reader about and not yet heard of.
constexpr char kUnansweredKeys[] = "QSpiApplication::keyEventError";

// The keys that are a screen reader's own modifier in one keyboard layout or
// another: Orca's Insert (the keypad's too) on a desktop keyboard, Caps Lock
// on a laptop's. Held, they make the key pressed with them a command.
enum ScreenReaderModifier : unsigned { kNoModifier = 0, kCapsLock = 1, kInsert = 2 };

unsigned modifierOf(int key) {
    switch (key) {
        case Qt::Key_CapsLock: return kCapsLock;
        case Qt::Key_Insert: return kInsert;
        default: return kNoModifier;
    }
}

// A key as the window system gave it, before the bridge took it to ask the
// screen reader.
struct Typed {
    QEvent::Type type;
    int key;
    quint32 scanCode;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    // Which of the screen reader's possible modifiers were down with it.
    unsigned modifiersHeld;

    bool isCopiedAs(const QKeyEvent& e) const {
        return type == e.type() && key == e.key() && scanCode == e.nativeScanCode() && modifiers == e.modifiers() &&
               autoRepeat == e.isAutoRepeat();
    }
};

// The bridge asks about each key in turn and keeps them, in the order typed,
// until the screen reader answers: it drops a key the screen reader takes and
// hands on one it does not, both in order. When an answer is late it hands on
// every key it still keeps, announcing that with its warning: those are the
// newest keys typed, all of them since the oldest unanswered one. So each
// key handed on is one typed, found by its place from the newest back.
class KeyGuard : public QObject {
public:
    void typed(const QKeyEvent& key) {
        const unsigned modifier = modifierOf(key.key());
        typed_.push_back(Typed{key.type(), key.key(), key.nativeScanCode(), key.modifiers(), key.isAutoRepeat(), held_});
        if (typed_.size() > kKept) {
            typed_.pop_front();
            ++firstTyped_;
        }
        if (key.type() == QEvent::KeyPress) held_ |= modifier;
        else held_ &= ~modifier;
    }

    // The bridge's warning: the keys it kept follow at once, posted; they
    // have all arrived by the time a call queued after them runs, which a
    // call queued now queues. A further warning before then hands on the
    // keys typed since, which follow those.
    void unanswered() {
        handingBack_ = true;
        handedBackTo_ = firstTyped_ + typed_.size();
        const std::uint64_t generation = ++generation_;
        QMetaObject::invokeMethod(this, [this, generation] {
            QMetaObject::invokeMethod(this, [this, generation] {
                if (generation == generation_) settleHandBack();
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A key straight from the window system is the bridge's to ask about
        // (or the program's, with no screen reader); one sent by this guard
        // has been decided on.
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || event->spontaneous() || delivering_)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (handingBack_) {
            handedBack_.push_back({QPointer<QObject>(target), std::unique_ptr<QKeyEvent>(key->clone())});
            return true;
        }
        answeredInTime(*key);
        return false;
    }

private:
    static constexpr std::size_t kKept = 512;

    const Typed* typedAt(std::uint64_t n) const {
        return n >= firstTyped_ && n < firstTyped_ + typed_.size() ? &typed_[n - firstTyped_] : nullptr;
    }

    // A key the screen reader let pass in time: the keys typed before it and
    // not handed on were taken by the screen reader. Its modifier is a key it
    // takes (Orca's Caps Lock in the laptop layout); one it lets pass is not
    // its modifier (Caps Lock in the desktop layout).
    void answeredInTime(const QKeyEvent& key) {
        for (std::uint64_t n = std::max(answered_, firstTyped_); const Typed* t = typedAt(n); ++n) {
            if (!t->isCopiedAs(key)) continue;
            for (std::uint64_t taken = std::max(answered_, firstTyped_); taken < n; ++taken)
                if (const Typed* k = typedAt(taken); k->type == QEvent::KeyPress) screenReaders_ |= modifierOf(k->key);
            if (t->type == QEvent::KeyPress) screenReaders_ &= ~modifierOf(t->key);
            answered_ = n + 1;
            return;
        }
    }

    // Whether a key handed on late is the screen reader's: the keypad's keys
    // (Orca's commands in the desktop layout; with Num Lock off they would
    // reach the program as the arrows, Home, Page Up and Enter), every key
    // pressed while the screen reader's modifier was down, and the release
    // of a key whose press was the screen reader's.
    bool screenReadersKey(const QKeyEvent& key, const Typed* typed) {
        if (modifierOf(key.key()) != kNoModifier) return false;
        bool its = key.modifiers().testFlag(Qt::KeypadModifier) || (typed && (typed->modifiersHeld & screenReaders_));
        if (key.type() == QEvent::KeyPress) {
            if (its) droppedPresses_.insert(key.key());
            else droppedPresses_.remove(key.key());
        } else if (droppedPresses_.remove(key.key())) {
            its = true;
        }
        return its;
    }

    void settleHandBack() {
        handingBack_ = false;
        std::vector<HandedBack> keys;
        keys.swap(handedBack_);
        // The newest handed on is the newest typed before the last warning,
        // and so back, as long as they agree.
        std::vector<const Typed*> typed(keys.size(), nullptr);
        std::uint64_t n = handedBackTo_;
        for (std::size_t i = keys.size(); i-- > 0 && n > firstTyped_;) {
            const Typed* t = typedAt(--n);
            if (!t || !t->isCopiedAs(*keys[i].event)) break;
            typed[i] = t;
        }
        answered_ = std::max(answered_, handedBackTo_);
        delivering_ = true;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!screenReadersKey(*keys[i].event, typed[i]) && keys[i].target)
                QCoreApplication::sendEvent(keys[i].target.data(), keys[i].event.get());
        delivering_ = false;
    }

    struct HandedBack {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> event;
    };

    std::deque<Typed> typed_;
    std::uint64_t firstTyped_ = 0;  // the number of the oldest key kept
    std::uint64_t answered_ = 0;    // the first key the bridge may still keep
    unsigned held_ = kNoModifier;
    // Until the screen reader shows otherwise, both are taken for its own.
    unsigned screenReaders_ = kCapsLock | kInsert;
    bool handingBack_ = false;
    bool delivering_ = false;
    std::uint64_t handedBackTo_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<HandedBack> handedBack_;
    QSet<int> droppedPresses_;
};

KeyGuard* guard = nullptr;

// Every event passes here before any filter of the application's, the
// bridge's included, whatever order those were installed in. A key from the
// window system comes to its window first.
bool seeEvent(void** data) {
    const auto* receiver = static_cast<QObject*>(data[0]);
    const auto* event = static_cast<QEvent*>(data[1]);
    if (guard && event && receiver && event->spontaneous() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && receiver->isWindowType() &&
        QThread::currentThread() == guard->thread())
        guard->typed(*static_cast<const QKeyEvent*>(event));
    return false;
}

QtMessageHandler previous = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String(kUnansweredKeys)) && guard &&
        QThread::currentThread() == guard->thread())
        guard->unanswered();
    if (previous) previous(type, context, text);
}

}  // namespace

void guardScreenReaderKeys() {
    static KeyGuard keys;
    static const bool installed = [] {
        guard = &keys;
        QCoreApplication::instance()->installEventFilter(guard);
        QInternal::registerCallback(QInternal::EventNotifyCallback, &seeEvent);
        previous = qInstallMessageHandler(&watchMessages);
        return true;
    }();
    (void)installed;
}

}  // namespace velorina::detail
