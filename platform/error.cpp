/*
 * Builds the numbered runtime errors and ends the program on the first fatal one: the message goes
 * to stderr, then to a modal box, and then the event loop is told to exit.
 */
#include "error.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "services.h"

namespace velorina {

namespace {
bool ending = false;
}

// what() carries the number too: overflow() reads "Errore di esecuzione 6: overflow".
RuntimeError::RuntimeError(int number, const std::string& message)
    : std::runtime_error("Errore di esecuzione " + std::to_string(number) + ": " + message), number_(number) {}

RuntimeError RuntimeError::overflow() { return RuntimeError(6, "overflow"); }

RuntimeError RuntimeError::missingResource(long long id) {
    return RuntimeError(326, "la risorsa " + std::to_string(id) + " non esiste");
}

RuntimeError RuntimeError::invalidCall(const std::string& what) {
    return RuntimeError(5, "chiamata non valida (" + what + ")");
}

bool endingAfterError() { return ending; }

void reportFatal(const std::exception& error) {
    if (ending) return;
    // Set before the box opens, because exec() runs an event loop of its own: handlers called
    // through guarded() meanwhile are refused.
    ending = true;
    std::fprintf(stderr, "%s: %s\n", kProgramName.data(), error.what());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
                        QString::fromUtf8(error.what()), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    QCoreApplication::exit(kFatalExitStatus);
}

}  // namespace velorina
