#include "year_screen.h"

#include "platform/core/string_table.h"
#include "platform/services.h"
#include "year_geometry.h"

namespace velorina::year {

namespace {

// Pointing at the background gives the window back its own colour.
constexpr Color kBackColor = *kForm1.backColor;
constexpr Color kNightColor(0x550050);
constexpr std::string_view kFixedTitle = "Velorina";
constexpr Int16 kFirstDayResource = 100;

// What a screen reader says of the window and of the controls whose captions
// do not say it themselves.
constexpr std::string_view kFormName = "Velorina: l'anno e le sue notti";
constexpr std::string_view kFormDescription =
    "L'anno in 365 giorni intorno al Sole; premendo su un giorno se ne vede la notte";
constexpr std::string_view kSunName = "Sole";
constexpr std::string_view kRingName = "Giorni dell'anno";
constexpr std::string_view kCommand1Description = "Apre l'orologio di 24 ore";

}  // namespace

void YearScreen::bind(Form1Controls& ui) {
    ui.form.onMouseMove = [this](const MouseEvent& e) { formMouseMove(e); };
    ui.form.onDateChange = [this](const Date& was, const Date& now) { formDateChange(was, now); };
    ui.Image1.onMouseMove = [this](Int16 i, const MouseEvent& e) { image1MouseMove(i, e); };
    ui.Image1.onMouseDown = [this](Int16 i, const MouseEvent& e) { image1MouseDown(i, e); };
    ui.Command1.onClick = [this] { command1Click(); };

    // What a screen reader says; the days are named as the Load handler adds them.
    ui.form.setAccessibleName(kFormName);
    ui.form.setAccessibleDescription(kFormDescription);
    ui.Image1Focus.setAccessibleName(kRingName);
    ui.Image2.setAccessibleName(kSunName);
    ui.Command1.setAccessibleDescription(kCommand1Description);
}

void YearScreen::formLoad() {
    Form& form = ui()->form;
    form.setDrawWidth(1);

    const Twips Rx = toSingle(form.scaleWidth() / 8.0 * 3);
    const Twips Ry = toSingle(form.scaleHeight() / 8.0 * 2);
    double a = 0;
    for (Int16 n = 1; n <= 365; n = n + 1) {
        ui()->Image1.load(n);
        const Place place = ringPlace(form.scaleWidth(), form.scaleHeight(), Rx, Ry, a);
        ImageBox& marker = ui()->Image1[n];
        marker.setLeft(toSingle(place.left));
        marker.setTop(toSingle(place.top));
        marker.setVisible(true);
        // A screen reader names each day by its date, and a marked day by the
        // title that pointing at it shows.
        marker.setAccessibleName(loadResString((n + kFirstDayResource).value()));
        if (dayTitle(n) != kFixedTitle) marker.setAccessibleDescription(dayTitle(n));
        a += kRingStep;
    }

    ImageBox& sun = ui()->Image2;
    sun.setLeft(toSingle(form.scaleWidth() / 2.0 - sun.width() / 2.0));
    sun.setTop(toSingle(form.scaleHeight() / 2.0 - sun.height() / 2.0));

    const Date date = today();
    ui()->Label1.setCaption(longDate(date));
    // From the keyboard, the ring starts on today.
    ui()->Image1Focus.setFocusedIndex(dayOfDate(date.month, date.day));

    auto& seasons = ui()->Label2;
    seasons[0].move(toSingle(form.scaleWidth() / 12.0), toSingle(form.scaleHeight() / 10.0 * 8));
    seasons[1].move(toSingle(form.scaleWidth() / 12.0), toSingle(form.scaleHeight() / 9.0));
    seasons[2].move(toSingle(form.scaleWidth() / 12.0 * 8), toSingle(form.scaleHeight() / 9.0));
    seasons[3].move(toSingle(form.scaleWidth() / 12.0 * 8), toSingle(form.scaleHeight() / 10.0 * 8));

    CommandButton& button = ui()->Command1;
    button.setLeft(toSingle(form.scaleWidth() / 2.0 - button.width() / 2.0));
    button.setTop(toSingle(form.scaleHeight() / 12.0 * 10));
}

// Restores the title after a day was pointed at. Label1 is left alone and keeps that day's date.
void YearScreen::formMouseMove(const MouseEvent&) {
    ui()->form.setCaption(kFixedTitle);
    ui()->form.setBackColor(kBackColor);
}

// Today's date follows the day while the screen still shows it; a day that
// was pointed at stays, and so does the ring's day once the keys have moved it.
void YearScreen::formDateChange(const Date& was, const Date& now) {
    Label& label = ui()->Label1;
    if (label.caption() != longDate(was)) return;
    label.setCaption(longDate(now));
    ArrayFocus& ring = ui()->Image1Focus;
    if (ring.focusedIndex() == dayOfDate(was.month, was.day)) ring.setFocusedIndex(dayOfDate(now.month, now.day));
}

void YearScreen::image1MouseMove(Int16 index, const MouseEvent&) {
    ui()->form.setCaption(dayTitle(index));
    ui()->Label1.setCaption(loadResString((index + kFirstDayResource).value()));
}

void YearScreen::image1MouseDown(Int16 index, const MouseEvent&) {
    Form& form = ui()->form;
    // Clears the previous band first, so bands do not pile up when a shorter night follows a
    // longer one.
    form.cls();
    const std::optional<Twips> end = bandEnd(index, form.scaleWidth());
    // An index outside the year, such as the template's 0, stops here before a table row is looked
    // up.
    if (!end) return;
    const Twips H = form.scaleHeight();
    // One horizontal line per twip, from 0 to H inclusive; a pixel is 15 twips, so no row is left
    // unshaded.
    for (Twips y = 0; y <= H; ++y) form.line(0, y, *end, y, kNightColor);
    form.announce(nightSaid(loadResString((index + kFirstDayResource).value()), *end, form.scaleWidth()));
}

void YearScreen::command1Click() { switchTo(ScreenName::Form2); }

}  // namespace velorina::year
