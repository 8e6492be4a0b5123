#pragma once

// Message boxes answered while a test or a benchmark runs on.

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

namespace testing_support {

// Answers every message box that opens with OK, once the box's own event
// loop runs, and keeps what each said; each is also printed on stderr, so
// that an unexpected one shows in a failing test's output.
class BoxAnswerer {
public:
    struct Seen {
        QString title, text;
        QMessageBox::StandardButtons buttons;
    };
    BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    const std::vector<Seen>& seen() const { return seen_; }

private:
    QTimer timer_;
    std::vector<Seen> seen_;
};

}  // namespace testing_support
