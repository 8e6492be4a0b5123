/*
 * Looks every 10 ms for an active modal message box, records and prints it, then accepts it; the
 * box's nested event loop keeps the timer running meanwhile.
 */
#include "boxes.h"

#include <QApplication>
#include <cstdio>

namespace testing_support {

BoxAnswerer::BoxAnswerer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen_.push_back(Seen{box->windowTitle(), box->text(), box->standardButtons()});
            std::fprintf(stderr, "box [%s]: %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
            box->accept();
        }
    });
    timer_.start();
}

}  // namespace testing_support
