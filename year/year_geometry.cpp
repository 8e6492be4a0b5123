/*
 * Does the year screen's arithmetic, with no state of its own: a date becomes a day of the ring,
 * an angle a marker's place, and a day a title and the end of its night band. Days are counted
 * from 1 to 365 throughout.
 */
#include "year_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/error.h"

namespace velorina::year {

namespace {

// At most 93 steps are taken, 2046 twips, which fits an Int16.
constexpr Int16 kDayStep = 22;

// The days from `last` down to n, both counted.
Int16 daysDownTo(Int16 n, Int16 last) {
    Int16 count = 0;
    // From 180 down to 91 gives 90; n equal to last gives 1.
    for (Int16 day = last; day >= n; day = day - 1) count = count + 1;
    return count;
}

// Days before the first of each month in a year of 365 days.
constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kYearLength = 365;
// Day 1 of the ring is 23 September.
constexpr int kFirstDayOfYear = 243 + 22;

}  // namespace

Int16 dayOfDate(int month, int dayOfMonth) {
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) throw RuntimeError::invalidCall("data");
    if (month == 2 && dayOfMonth == 29) dayOfMonth = 28;
    const int sinceNewYear = kDaysBeforeMonth[month - 1] + dayOfMonth - 1;
    // Adding the year length keeps the remainder from going negative: 1 January is 0 - 265 + 365 =
    // 100, so day 101.
    return Int16::from((sinceNewYear - kFirstDayOfYear + kYearLength) % kYearLength + 1);
}

std::string nightSaid(std::string_view date, Twips end, Twips W) {
    // The clamp holds the share between 0 and 100 even if the band ends outside the form.
    const long share = std::lround(std::clamp(static_cast<double>(end) / W, 0.0, 1.0) * 100);
    return "Notte del " + std::string(date) + ": il buio copre il " + std::to_string(share) +
           "% della larghezza della finestra";
}

Place ringPlace(Twips W, Twips H, Twips Rx, Twips Ry, double a) {
    // Angle 0 is the top of the ring and growing angles run clockwise, since top increases
    // downwards.
    const float halfW = W / 2, halfH = H / 2;
    return Place{
        .left = checkedDouble(halfW + std::floor(static_cast<double>(Rx) * std::sin(a))),
        .top = checkedDouble(halfH - std::floor(static_cast<double>(Ry) * std::cos(a))),
    };
}

std::string_view dayTitle(Int16 n) {
    switch (n.value()) {
        case 1: return "Equinozio";
        case 90: return "Solstizio invernale";
        case 180: return "Equinozio di primavera";
        case 272: return "Solstizio estivo";
        default: return "Velorina";
    }
}

// The end moves right of the middle up to day 90, repeats that on 91 and returns by 180. It then
// goes left up to day 273 and returns by 365.
std::optional<Twips> bandEnd(Int16 n, Twips W) {
    const double half = static_cast<double>(W) / 2;
    if (n >= 1 && n <= 90) return toSingle(half + (kDayStep * n).value());
    if (n >= 91 && n <= 180) return toSingle(half + (kDayStep * daysDownTo(n, 180)).value());
    if (n >= 181 && n <= 272) return toSingle(half - (kDayStep * (n - 180)).value());
    if (n >= 273 && n <= 365) return toSingle(half - (kDayStep * daysDownTo(n, 365)).value());
    return std::nullopt;
}

}  // namespace velorina::year
