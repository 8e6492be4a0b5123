#include "services.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>

#include "core/error.h"
#include "core/program_name.h"
#include "events/fitting_box.h"

namespace velorina {

// Read as the clock's time is, so that the date and the hands never disagree.
Date today() { return dateToday(); }

std::string longDate(const Date& date) {
    const QDate d(date.year, date.month, date.day);
    if (!d.isValid()) throw RuntimeError::invalidCall("data non valida");
    QString text = QLocale::system().toString(d, QLocale::LongFormat);
    if (text.isEmpty()) text = QLocale::c().toString(d, QLocale::LongFormat);
    return text.toStdString();
}

namespace {

// The window that a box belongs to: the active one, unless it has been
// hidden. A screen's window is hidden when the screen unloads and deleted a
// little later, and until the window manager activates the next screen's
// window the old one is still the active one. A box made its child would be
// deleted with it, while it is open.
QWidget* ownerOfBox() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QMessageBox*>(window)) return window;
    return nullptr;
}

}  // namespace

void messageBox(std::string_view text) {
    // Watched, for all that: a box whose window goes while it is open goes
    // with it, and exec() then returns.
    QPointer<QMessageBox> box = new detail::FittingMessageBox(
        QMessageBox::NoIcon, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, ownerOfBox());
    box->setWindowModality(Qt::ApplicationModal);
#if defined(Q_OS_WASM)
    // A page runs no event loop inside another: the box shows, the handler
    // returns, and the box goes when it is closed. The page's windows do not
    // take the keyboard back by themselves: the window it belongs to does, on
    // the control that had it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, [owner = QPointer<QWidget>(box->parentWidget())] {
        if (owner) owner->activateWindow();
    });
    box->show();
#else
    box->exec();
    delete box.data();
#endif
}

}  // namespace velorina
