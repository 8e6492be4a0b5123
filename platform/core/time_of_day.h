#pragma once

#include <functional>

namespace velorina {

struct TimeOfDay {
    int hour;
    int minute;
    int second;
    int millisecond = 0;
};

// One reading of the wall clock.
TimeOfDay timeOfDay();

// Replaces where timeOfDay() reads the time, and gives back what it replaced;
// an empty function goes back to the wall clock. Lets tests set the time.
using TimeOfDaySource = std::function<TimeOfDay()>;
TimeOfDaySource setTimeOfDaySource(TimeOfDaySource source);

struct Date {
    int year;
    int month;
    int day;
    friend bool operator==(const Date&, const Date&) = default;
};

// Today's date by the same wall clock, in the local time zone.
Date dateToday();

// Replaces where dateToday() reads the date, as setTimeOfDaySource does for
// the time.
using DateSource = std::function<Date()>;
DateSource setDateSource(DateSource source);

// Milliseconds since midnight.
long long msOfDay(const TimeOfDay& t);

// How long after msOfDay (milliseconds since midnight) the next tick is due
// for a timer of the clock's turn: phaseMs after the next multiple of the
// interval, and never less than minimumMs away.
long long msToClockTurn(long long msOfDay, int interval, int phaseMs, long long minimumMs);

}  // namespace velorina
