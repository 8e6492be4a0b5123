#include "time_of_day.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "system/system.h"

namespace velorina {

namespace {

TimeOfDaySource& timeOfDaySource() {
    static TimeOfDaySource source;
    return source;
}

DateSource& dateSource() {
    static DateSource source;
    return source;
}

}  // namespace

TimeOfDay timeOfDay() {
    if (const TimeOfDaySource& source = timeOfDaySource()) return source();
    // The C library reads the time zone once; QTime::currentTime looks at it
    // again at every call, which costs a file check every tick.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    if (!system::localTime(now.tv_sec, local)) return TimeOfDay{0, 0, 0, 0};
    return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1000000)};
}

TimeOfDaySource setTimeOfDaySource(TimeOfDaySource source) {
    return std::exchange(timeOfDaySource(), std::move(source));
}

Date dateToday() {
    if (const DateSource& source = dateSource()) return source();
    const std::time_t now = std::time(nullptr);
    tm local{};
    if (!system::localTime(now, local)) return Date{1970, 1, 1};
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DateSource setDateSource(DateSource source) { return std::exchange(dateSource(), std::move(source)); }

long long msOfDay(const TimeOfDay& t) {
    return ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

long long msToClockTurn(long long msOfDay, int interval, int phaseMs, long long minimumMs) {
    // The first phase point strictly after now, then as many intervals on as the minimum asks.
    const long long sincePhase = msOfDay - phaseMs;
    long long turns = sincePhase >= 0 ? sincePhase / interval : -((-sincePhase + interval - 1) / interval);
    long long delay = (turns + 1) * interval + phaseMs - msOfDay;
    while (delay < minimumMs) delay += interval;
    return delay;
}

}  // namespace velorina
