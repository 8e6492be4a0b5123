/*
 * Reports the first fatal error and makes the program end; the flag it sets is what guarded() asks
 * before running a handler.
 */
#include "fatal.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/program_name.h"

namespace velorina {

namespace {
bool ending = false;
}

bool endingAfterError() { return ending; }

void reportFatal(const std::exception& error) {
    if (ending) return;
    ending = true;
    std::fprintf(stderr, "%s: %s\n", kProgramName.data(), error.what());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
                        QString::fromUtf8(error.what()), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    // This only asks the event loop to return, so control comes back to guarded(), which then
    // gives false.
    QCoreApplication::exit(kFatalExitStatus);
}

}  // namespace velorina
