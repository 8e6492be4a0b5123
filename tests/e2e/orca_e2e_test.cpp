// Every task of both screens as a blind pupil does it: the real program and
// the real screen reader, Orca in Italian, driven by real keys through the
// X server; what is checked is what Orca says, read from its log.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <regex>

#include "orca_fixture.h"

using namespace e2e;

namespace {

// The share of a window W twips wide that the night of day n covers, in
// whole percent: the band ends 22 twips a day from the middle.
long nightShare(int n, double W) {
    const double day = 22;
    double end = W / 2;
    if (n <= 90) end += day * n;
    else if (n <= 180) end += day * (181 - n);
    else if (n <= 272) end -= day * (n - 180);
    else end -= day * (366 - n);
    return std::lround(end / W * 100);
}

class OrcaE2E : public OrcaFixture {};

TEST_F(OrcaE2E, TheYearScreenByItsNameAndTheRingDayByDay) {
    ASSERT_EQ(days.size(), 365u);
    // The window by a name that says what it is, then the button.
    EXPECT_TRUE(said({"Velorina: l'anno e le sue notti cornice", "Orologio 24 ore pulsante"}));
    EXPECT_TRUE(x.waitForTitle(year, "Form1")) << "the visible title is the design's";

    EXPECT_TRUE(says("Tab", {"22 dicembre"})) << "Tab into the ring names the focused day at once";
    EXPECT_TRUE(says("Left", {"21 dicembre", "Solstizio invernale"}));
    EXPECT_TRUE(says("Right", {"22 dicembre"}));
    EXPECT_TRUE(says("Home", {"23 settembre", "Equinozio"}));
    EXPECT_TRUE(says("End", {"22 settembre"}));
    EXPECT_TRUE(says("Right", {"23 settembre", "Equinozio"})) << "Right from the last day goes round to the first";
    EXPECT_TRUE(says("Left", {"22 settembre"})) << "and Left from the first to the last";
    // A month on, six times: round the turn of the ring to day 30, ..., 180.
    for (int n = 30; n <= 150; n += 30) ASSERT_TRUE(says("Page_Down", {days[n - 1]}));
    EXPECT_TRUE(says("Page_Down", {"21 marzo", "Equinozio di primavera"}));
    EXPECT_TRUE(says("Down", {days[180]}));
    EXPECT_TRUE(says("Up", {"21 marzo", "Equinozio di primavera"}));
    // From the last day a month back, three times, then on to the summer solstice.
    EXPECT_TRUE(says("End", {"22 settembre"}));
    for (int n = 335; n >= 275; n -= 30) ASSERT_TRUE(says("Page_Up", {days[n - 1]}));
    EXPECT_TRUE(says("Left", {days[273]}));
    EXPECT_TRUE(says("Left", {days[272]}));
    EXPECT_TRUE(says("Left", {"21 giugno", "Solstizio estivo"}));
}

TEST_F(OrcaE2E, APressSaysTheNightItShadesAndTheDayStaysThePressedOne) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    ASSERT_TRUE(says("Tab", {"22 dicembre"}));
    ASSERT_TRUE(says("Left", {"21 dicembre"}));
    const double W = area.width * 15.0;
    const std::string night =
        "Notte del 21 dicembre: il buio copre il " + std::to_string(nightShare(90, W)) + "% della larghezza";
    EXPECT_TRUE(says("Return", {night}));
    // Pressed again, the day says its night again: a pupil who presses twice hears that the press took.
    EXPECT_TRUE(says("Return", {night})) << "a second press of the same day";
    // Where am I: the pressed day says it is ticked, and where it is in the ring.
    EXPECT_TRUE(says("KP_Enter", {"voce di elenco", "21 dicembre spuntata", "90 di 365", "Solstizio invernale"}));
    EXPECT_TRUE(says("Right", {"22 dicembre"}));
    EXPECT_TRUE(says("KP_Enter", {"22 dicembre", "91 di 365"}));
    EXPECT_FALSE(orca.saidSinceMark("22 dicembre spuntata")) << "only the pressed day says so";
    const std::string nextNight =
        "Notte del 22 dicembre: il buio copre il " + std::to_string(nightShare(91, W)) + "% della larghezza";
    EXPECT_TRUE(says("space", {nextNight}));
    EXPECT_TRUE(says("KP_Enter", {"22 dicembre spuntata", "91 di 365"}));
    EXPECT_TRUE(says("Left", {"21 dicembre"}));
    EXPECT_TRUE(says("KP_Enter", {"21 dicembre", "90 di 365"}));
    EXPECT_FALSE(orca.saidSinceMark("21 dicembre spuntata")) << "the day pressed before is pressed no more";

    // Out of the ring and back: the ring's day again, at once.
    EXPECT_TRUE(says("Tab", {"Orologio 24 ore pulsante"}, XK_Shift_L));
    EXPECT_TRUE(says("Tab", {"21 dicembre"}));
    EXPECT_TRUE(says("Tab", {"Orologio 24 ore pulsante"}));
    EXPECT_TRUE(says("Tab", {"21 dicembre"}));
}

TEST_F(OrcaE2E, TheClockScreenItsSeasonItsTimeAndItsCredits) {
    ASSERT_TRUE(said({"Orologio 24 ore pulsante"}));
    EXPECT_TRUE(says("Return", {"Orologio 24 ore cornice", "Stagione barra di scorrimento",
                                "Verso INVERNO: illuminato il 25% del disco"}));
    EXPECT_TRUE(says("Down", {"Verso INVERNO: illuminato il 26% del disco"}));
    EXPECT_TRUE(says("Page_Down", {"Verso INVERNO: illuminato il 26% del disco"}));
    EXPECT_TRUE(says("End", {"Verso ESTATE: illuminato il 78% del disco"}));
    EXPECT_TRUE(says("Up", {"Verso ESTATE: illuminato il 77% del disco"}));
    EXPECT_TRUE(says("Page_Up", {"Verso ESTATE: illuminato il 77% del disco"}));
    EXPECT_TRUE(says("Home", {"Verso INVERNO: illuminato il 25% del disco"}));
    EXPECT_TRUE(says("KP_Enter", {"Stagione", "Verso INVERNO: illuminato il 25% del disco"}));

    // The dial: the time, and the keys that show the credits.
    EXPECT_TRUE(says("Tab", {"Quadrante", "Invio o Spazio"}));
    const std::regex time("Sono le ([0-9]+):([0-9]{2}):([0-9]{2})");
    std::smatch at;
    const std::string heard = orca.saidSinceMark();
    ASSERT_TRUE(std::regex_search(heard, at, time)) << heard;
    EXPECT_EQ(at[1], "10");
    EXPECT_EQ(at[2], "30") << "the clock started at 10:30:15 a few seconds ago";
    EXPECT_FALSE(orca.saidSinceMark("clic")) << "a keyboard user hears the keys, not a click";
    // Asked again, the time has moved on with the clock.
    EXPECT_TRUE(says("KP_Enter", {"Quadrante", "Sono le 10:"}));

    EXPECT_TRUE(says("Return", {"Velorina, orologio di 24 ore", "OK pulsante"})) << "the credit box and its text";
    EXPECT_TRUE(says("Escape", {"Quadrante"})) << "Escape goes back to the dial";
    EXPECT_TRUE(says("space", {"Velorina, orologio di 24 ore", "OK pulsante"}));
    EXPECT_TRUE(says("Return", {"Quadrante"})) << "Enter goes back to the dial";

    EXPECT_TRUE(says("Tab", {"Precedente pulsante"}));
    EXPECT_TRUE(says("Return", {"Velorina: l'anno e le sue notti cornice", "Orologio 24 ore pulsante"}));
    auto back = x.waitForWindow("Form1");
    ASSERT_TRUE(back);
    x.key("q", XK_Control_L);
    EXPECT_EQ(x.waitForExit(30s), 0) << "Ctrl+Q ends the program";
}

}  // namespace
