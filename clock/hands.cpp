/*
 * Turns one time of day into the readout texts and the end points of the three hands. Each hand
 * gets an angle from the time, and handEnd projects its length along that angle from the dial's
 * centre.
 */
#include "hands.h"

#include <cmath>

#include "platform/core/checked.h"
#include "platform/core/number_text.h"
#include "platform/core/turns.h"

namespace velorina::clock {

namespace {

// The angles are the negatives of the clockwise angles from the top, in the
// designs' own value of a full turn.
double secondAngle(const TimeOfDay& t) { return (-t.second) * (kDesignTurn / 60); }
// The seconds count too, so the hand creeps between minutes: 15:30 gives 93 degrees clockwise from
// the top.
double minuteAngle(const TimeOfDay& t) {
    return (-t.second) * (kDesignTurn / 3600) + (-t.minute) * (kDesignTurn / 60);
}
// Seconds are left out, so this hand moves once a minute: 10:15 gives 150 + 3.75 degrees.
double hourAngle(const TimeOfDay& t) {
    return (-t.minute) * (kDesignTurn / 1440) + (-t.hour) * (kDesignTurn / 24);
}

// With theta negative the sine is too, so subtracting it moves the end right: a quarter turn
// clockwise lands near cx + length.
Point handEnd(double theta, double length, Twips cx, Twips cy) {
    return Point{checkedDouble(cx - std::floor(std::sin(theta) * length)),
                 checkedDouble(cy - std::floor(std::cos(theta) * length))};
}

}  // namespace

HandEnds handEnds(const TimeOfDay& t, Twips cx, Twips cy) {
    return HandEnds{
        .second = handEnd(secondAngle(t), kSecondLength, cx, cy),
        .minute = handEnd(minuteAngle(t), kMinuteLength, cx, cy),
        .hour = handEnd(hourAngle(t), kHourLength, cx, cy),
    };
}

ClockFace clockFace(const TimeOfDay& t, Twips cx, Twips cy) {
    return ClockFace{numberToText(t.hour), numberToText(t.minute), numberToText(t.second), handEnds(t, cx, cy)};
}

ClockFace readClockFace(Twips cx, Twips cy) { return clockFace(timeOfDay(), cx, cy); }

}  // namespace velorina::clock
