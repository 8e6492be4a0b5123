#include "services.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <map>
#include <thread>
#include <utility>

#include "checked.h"
#include "error.h"

namespace velorina {

namespace {

// Lines of "number<TAB>text"; lines starting with # are comments.
std::map<long long, std::string> readStringTable() {
    std::map<long long, std::string> table;
    QFile file(QStringLiteral(":/velorina/strings.txt"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0) continue;
        bool ok = false;
        const long long number = line.left(tab).toLongLong(&ok);
        if (ok) table.emplace(number, line.mid(tab + 1).toStdString());
    }
    return table;
}

}  // namespace

std::string loadResString(long long number) {
    static const std::map<long long, std::string> table = readStringTable();
    auto it = table.find(number);
    if (it == table.end()) throw RuntimeError::missingResource(number);
    return it->second;
}

Date today() {
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

std::string longDate(const Date& date) {
    const QDate d(date.year, date.month, date.day);
    if (!d.isValid()) throw RuntimeError::invalidCall("data non valida");
    QString text = QLocale::system().toString(d, QLocale::LongFormat);
    if (text.isEmpty()) text = QLocale::c().toString(d, QLocale::LongFormat);
    return text.toStdString();
}

namespace {

TimeOfDaySource& timeOfDaySource() {
    static TimeOfDaySource source;
    return source;
}

PauseHandler& pauseHandler() {
    static PauseHandler handler;
    return handler;
}

}  // namespace

TimeOfDay timeOfDay() {
    if (const TimeOfDaySource& source = timeOfDaySource()) return source();
    // localtime_r reads the time zone once; QTime::currentTime looks at it
    // again at every call, which costs a file check every tick.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!localtime_r(&now.tv_sec, &local)) return TimeOfDay{0, 0, 0, 0};
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1000000)};
}

TimeOfDaySource setTimeOfDaySource(TimeOfDaySource source) {
    return std::exchange(timeOfDaySource(), std::move(source));
}

void pauseEventThread(std::chrono::milliseconds duration) {
    if (const PauseHandler& handler = pauseHandler()) {
        auto copy = handler;
        copy(duration);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now())
        std::this_thread::sleep_for(until - now);
}

PauseHandler setPauseHandler(PauseHandler handler) { return std::exchange(pauseHandler(), std::move(handler)); }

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
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, QString::fromUtf8(kProgramName.data(), kProgramName.size()),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, ownerOfBox());
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

std::string numberToText(double value) {
    checkedDouble(value);
    if (value == 0) return "0";
    char buffer[32];
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer);
    for (char& c : text)
        if (c == ',') c = '.';  // whatever the C locale of the moment says
    return text;
}

double textToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == '.')) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expFrom = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expFrom) i = j;
    }
    std::string_view number = text.substr(begin, i - begin);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) throw RuntimeError::overflow();
    return value;
}

}  // namespace velorina
