#pragma once

// A list of the platform's as the readers of the accessibility bus may keep
// it between their calls.

#include "platform_internal.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAccessibleInterface;

namespace velorina::detail {

// The screen readers' library (libatspi) keeps what an object is (its name,
// role, states, parent, interfaces and children) only for the objects that
// a program announces on the bus's cache interface, and Qt 6.4 announces
// none: so Orca asks a list for its count and then each child again, one
// call at a time, every time it says how many items the list has (at each Tab
// into the ring, 730 calls). A list of the platform's is announced here with
// Qt's own answers about it, the first time anyone asks about it or one of
// its items; again whenever any of those answers changes; and it is taken
// back when it goes.
class ListAnnouncements : public QObject {
public:
    explicit ListAnnouncements(QObject* parent) : QObject(parent) {}

    // A call came for this object, on this connection of Qt's; one for a
    // child or the number of children, if so.
    void asked(QAccessibleInterface* iface, const QDBusConnection& bus, bool countsChildren);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What an announcement says, as far as it can change while the list lives.
    struct Seen {
        QString name, description;
        int count = 0, index = -1;
        quint64 state = 0;
        bool placed = false;
        bool operator==(const Seen&) const = default;
    };
    struct Announced {
        Seen seen;
        QPointer<QObject> widget;
        QString path;
        bool asking = false;
        bool askAgain = false;
        // Announced again when the pause between announcements is over.
        bool dueAgain = false;
        QElapsedTimer sent;
    };

    struct Answers;

    static Seen seenOf(QAccessibleInterface* list);
    void lookAgain(quint32 id);
    void announce(quint32 id, QAccessibleInterface* list);
    // Once more for a reader that holds the list again, as soon as the
    // pause between one list's announcements allows.
    void announceAgain(quint32 id);
    void send(quint32 id, const Answers& answers);
    void takeBack(quint32 id);

    QDBusConnection bus_{QString()};
    QHash<quint32, Announced> lists_;
    QSet<quint32> windowsLookedAt_;
};

}  // namespace velorina::detail

#endif
