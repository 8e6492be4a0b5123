#include "clock_screen.h"

#include <cmath>
#include <string>

#include "dial_geometry.h"
#include "hands.h"
#include "draw_phase_disc.h"
#include "platform/core/number_text.h"
#include "platform/services.h"

namespace velorina::clock {

namespace {

constexpr Color kMajorMarkColor(0xC8FF00);
constexpr Color kMinorMarkColor(0xFF00FF);
constexpr int kMarkWidth = 5;
constexpr double kFirstDiscValue = 45;
constexpr std::string_view kCredit =
    "Velorina, orologio di 24 ore: il giorno e la notte su un solo quadrante, per imparare guardando.";

// What a screen reader says of the window and of the controls whose captions
// do not say it themselves.
constexpr std::string_view kFormDescription = "Orologio di 24 ore, con il disco del giorno e della notte";
constexpr std::string_view kScrollName = "Stagione";
constexpr std::string_view kDialKeys = "Invio o Spazio mostra i riconoscimenti";
constexpr std::string_view kCommand1Description = "Torna all'anno";
constexpr std::string_view kReadoutHeadings[] = {"Ore", "Minuti", "Secondi"};

// The disc's lit share is the value over 180, said in whole percent.
std::string litPercent(double value) { return std::to_string(std::lround(value / 180 * 100)) + "%"; }

std::string dialName(double value) { return "Quadrante: illuminato il " + litPercent(value); }

// The time the hands show, for whoever cannot see them, and the keys that do
// what a click on the dial does.
std::string dialDescription(const ClockFace& face) {
    const auto twoDigits = [](const std::string& n) { return n.size() < 2 ? "0" + n : n; };
    return "Sono le " + face.hour + ":" + twoDigits(face.minute) + ":" + twoDigits(face.second) + ". " +
           std::string(kDialKeys);
}

// The scroll bar's value as the headings beside its ends say it, and what it
// lights of the disc.
std::string seasonText(Int16 value) {
    const double v = value.value();
    const bool towardsWinter = v - kHScroll1.min.value() <= kHScroll1.max.value() - v;
    return "Verso " + std::string(towardsWinter ? kLabel5.caption : kLabel6.caption) + ": illuminato il " +
           litPercent(v) + " del disco";
}

void pointHand(Line& hand, Twips px, Twips py, Point end) {
    hand.setX1(px);
    hand.setY1(py);
    hand.setX2(toSingle(end.x));
    hand.setY2(toSingle(end.y));
}

}  // namespace

void ClockScreen::bind(Form2Controls& ui) {
    ui.Command1.onClick = [this] { command1Click(); };
    ui.form.onDateChange = [this](const Date& was, const Date& now) { formDateChange(was, now); };
    ui.PicLuna.onClick = [this] { picLunaClick(); };
    ui.Timer1.onTimer = [this] { timer1Timer(); };
    ui.hScroll1.onChange = [this] { hScroll1Change(); };
    ui.hScroll1.onScroll = [this] { hScroll1Scroll(); };
    ui.Text1.onChange = [this] { text1Change(); };

    // What a screen reader says of the controls whose captions do not say it.
    ui.form.setAccessibleDescription(kFormDescription);
    ui.hScroll1.setAccessibleName(kScrollName);
    ui.hScroll1.setAccessibleValueText(seasonText);
    ui.PicLuna.setAccessibleDescription(kDialKeys);
    ui.Command1.setAccessibleDescription(kCommand1Description);
    // Each readout says its heading; the headings themselves would say it twice.
    for (Int16 i : {0, 1, 2}) {
        ui.Label2[i].setAccessibleHeading(kReadoutHeadings[i.value()]);
        ui.Label3[i].hideFromScreenReaders();
    }
}

void ClockScreen::formLoad() {
    Form2Controls& ui = *this->ui();
    ui.form.setMaximized(true);
    for (Int16 i : {0, 1, 2}) ui.Label2[i].setCaption("0");
    ui.Timer1.setEnabled(true);
    ui.Timer2.setEnabled(false);
    ui.ora.setVisible(true);
    ui.minuto.setVisible(true);
    ui.secondo.setVisible(true);
    ui.PicLuna.setDrawWidth(kMarkWidth);
    drawDialMarks();
    placeHourNumerals();
    ui.Label4.setCaption(longDate(today()));
    // The first disc is drawn twice: by the caption's Change while the marks'
    // width still holds, then again at width 1.
    ui.Text1.setCaption(numberToText(kFirstDiscValue));
    drawDiscFromText1();
}

void ClockScreen::drawDialMarks() {
    PictureBox& pic = ui()->PicLuna;
    double a = 0;
    for (Int16 k = 0; k < kMarkCount; k = k + 1) {
        if (isMajorMark(k)) {
            const Segment m = majorMark(a, pic.scaleWidth(), pic.scaleHeight());
            pic.line(toSingle(m.x1), toSingle(m.y1), toSingle(m.x2), toSingle(m.y2), kMajorMarkColor);
        } else {
            const Dot d = minorMark(a, pic.scaleWidth(), pic.scaleHeight());
            pic.pset(d.x, d.y, kMinorMarkColor);
        }
        a += kMarkStep;
    }
}

// Each numeral is placed by the size of the template's "12", read before its
// own text replaces it.
void ClockScreen::placeHourNumerals() {
    PictureBox& pic = ui()->PicLuna;
    ControlArray<Label>& numerals = ui()->Label1;
    double a = 0;
    for (Int16 i = 0; i < kNumeralCount; i = i + 1) {
        const Int16 n = i + 1;
        numerals.load(n);
        Label& numeral = numerals[n];
        const Corner c = numeralCorner(a, pic.scaleWidth(), pic.scaleHeight(), numeral.width(), numeral.height());
        numeral.setLeft(toSingle(c.left));
        numeral.setTop(toSingle(c.top));
        numeral.setVisible(true);
        numeral.setCaption(numeralText(i));
        a += kNumeralStep;
    }
}

void ClockScreen::picLunaClick() { messageBox(kCredit); }

void ClockScreen::timer1Timer() {
    Form2Controls& ui = *this->ui();
    const PictureBox& pic = ui.PicLuna;
    Shape& hub = ui.centro;
    hub.setLeft(toSingle(pic.scaleWidth() / 2.0 - hub.width() / 2.0));
    hub.setTop(toSingle(pic.scaleHeight() / 2.0 - hub.width() / 2.0));
    const auto hubX = [&hub] { return toSingle(hub.width() / 2.0 + hub.left()); };
    const auto hubY = [&hub] { return toSingle(hub.height() / 2.0 + hub.top()); };
    ui.ora.setX1(hubX());
    ui.ora.setY1(hubY());
    const Twips px = ui.ora.x1(), py = ui.ora.y1();
    for (Line* hand : {&ui.minuto, &ui.secondo}) {
        hand->setX1(hubX());
        hand->setY1(hubY());
    }

    const ClockFace face = readClockFace(pic.scaleWidth() / 2, pic.scaleHeight() / 2);
    pointHand(ui.secondo, px, py, face.ends.second);
    pointHand(ui.minuto, px, py, face.ends.minute);
    pointHand(ui.ora, px, py, face.ends.hour);
    ui.Label2[0].setCaption(face.hour);
    ui.Label2[1].setCaption(face.minute);
    ui.Label2[2].setCaption(face.second);
    ui.PicLuna.setAccessibleDescription(dialDescription(face));
}

// The date beside the dial is always today's.
void ClockScreen::formDateChange(const Date&, const Date& now) { ui()->Label4.setCaption(longDate(now)); }

// The value goes through text and back, so Text1 holds bare decimal digits.
void ClockScreen::hScroll1Change() {
    const double value = ui()->hScroll1.value().value();
    ui()->Text1.setCaption(numberToText(textToNumber(numberToText(value))));
}

// While the thumb is dragged the disc is shown at once, not when the drag ends.
void ClockScreen::hScroll1Scroll() {
    hScroll1Change();
    ui()->Text1.refresh();
    ui()->PicLuna.refresh();
}

void ClockScreen::text1Change() { drawDiscFromText1(); }

void ClockScreen::drawDiscFromText1() {
    PictureBox& pic = ui()->PicLuna;
    const double W = pic.scaleWidth(), H = pic.scaleHeight();
    const double value = textToNumber(ui()->Text1.caption());
    DrawPhaseDisc(pic, W / 2, H / 2, value, W / 3);
    pic.setAccessibleName(dialName(value));
}

void ClockScreen::command1Click() { switchTo(ScreenName::Form1); }

}  // namespace velorina::clock
