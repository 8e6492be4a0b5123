#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace velorina {

// The program's string resource with that number; none is a runtime error.
std::string loadResString(long long number);

struct Date {
    int year;
    int month;
    int day;
};
Date today();
// The date in the long form of the user's locale.
std::string longDate(const Date& date);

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

// Holds the event thread for the duration: nothing else runs meanwhile. It
// measures elapsed time on a monotonic clock, so a change of the wall clock,
// midnight included, neither shortens nor prolongs it.
void pauseEventThread(std::chrono::milliseconds duration);
// Replaces how the pause is made, and gives back what it replaced; an empty
// function goes back to the real pause. Lets a benchmark take the pauses out.
using PauseHandler = std::function<void(std::chrono::milliseconds)>;
PauseHandler setPauseHandler(PauseHandler handler);

// A modal box with the text, an OK button and the program's name as title.
void messageBox(std::string_view text);

// A number as text, with no leading blank: 45 gives "45", 0.5 gives "0.5".
std::string numberToText(double value);
// The number at the start of a text, 0 when there is none: "140" gives 140.
double textToNumber(std::string_view text);

inline constexpr std::string_view kProgramName = "Velorina";

}  // namespace velorina
