/*
 * Drives the clock's scroll bar with synthetic mouse input and checks that its value, the disc
 * drawn on the dial and the count of pauses stay in step. Clicks on arrows and track go through
 * the window, while drags go straight to the bar as press, moves and release, in that order. The
 * tests start from value 45 with 2 pauses already counted, so expected counts are written as 2
 * plus the redraws made. Wrapped handlers and a paint-counting event filter show what happens
 * during a drag, before the button is released.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "clock_fixture.h"

using namespace clock_testing;
using velorina::Int16;

namespace {

class ClockScrollTest : public ClockScreenTest {
protected:
    void click(QStyle::SubControl part) { testing_support::clickAt(window(), scrollBarPart(bar(), part)); }
    // The middle of the thumb, in the bar's coordinates.
    QPoint thumb() { return bar()->mapFrom(window(), scrollBarPart(bar(), QStyle::SC_ScrollBarSlider)); }
    // A mouse event straight to the bar, as a drag that holds the pointer delivers them.
    void sendToBar(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The button is the one that changed and the buttons are those held afterwards: a move
        // passes NoButton with LeftButton held, a release passes LeftButton with none held.
        QMouseEvent e(type, QPointF(at), QPointF(bar()->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar(), &e);
    }
};

TEST_F(ClockScrollTest, DesignRangeFromWinterToSummer) {
    EXPECT_EQ(ui().hScroll1.min(), Int16(45));
    EXPECT_EQ(ui().hScroll1.max(), Int16(140));
    EXPECT_EQ(ui().hScroll1.smallChange(), Int16(1));
    EXPECT_EQ(ui().hScroll1.largeChange(), Int16(1));
    EXPECT_EQ(bar()->orientation(), Qt::Vertical);
    // Both heights are in window coordinates: at the minimum the thumb starts less than 40 pixels
    // below the bar's top edge.
    EXPECT_LT(scrollBarPart(bar(), QStyle::SC_ScrollBarSlider).y(), bar()->mapTo(window(), QPoint(0, 40)).y());
}

// The shares are value over 180: 45 gives 1/4, 90 gives 1/2 and 140 gives 7/9.
TEST_F(ClockScrollTest, ValuesGiveAQuarterTheLowerHalfAndSevenNinths) {
    expectDiscFor(45);
    ui().hScroll1.setValue(Int16(90));
    expectDiscFor(90);
    const QImage ninety = dialDrawing(ui());
    const DiscProbe d = disc(ninety);
    // A straight border along the horizontal diameter.
    for (double fx : {-0.9, -0.5, 0.5, 0.9}) {
        // Samples lie just either side of the diameter and out to 0.9 of the radius, so a bowed or
        // tilted border would put a wrong colour at one of them.
        EXPECT_EQ(d.at(fx, 0.02), kLight);
        EXPECT_EQ(d.at(fx, -0.02), kDark);
    }
    ui().hScroll1.setValue(Int16(140));
    expectDiscFor(140);
    // Two changes of value bring one pause each; probing the drawing adds none.
    EXPECT_EQ(pauses.count(), 2 + 2);
}

TEST_F(ClockScrollTest, ArrowsMoveByOne) {
    click(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(ui().hScroll1.value(), Int16(46));
    expectDiscFor(46);
    click(QStyle::SC_ScrollBarAddLine);
    expectDiscFor(47);
    click(QStyle::SC_ScrollBarSubLine);
    expectDiscFor(46);
    EXPECT_EQ(pauses.count(), 2 + 3);
}

// A track click moves by largeChange, which is 1 here, so it goes 45 to 46 and back just as an
// arrow would.
TEST_F(ClockScrollTest, TrackClicksMoveByOne) {
    click(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(ui().hScroll1.value(), Int16(46));
    expectDiscFor(46);
    click(QStyle::SC_ScrollBarSubPage);
    expectDiscFor(45);
}

// Counts the paint events that reach the dial.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

TEST_F(ClockScrollTest, DraggingTheThumbRedrawsTheDiscWhileItMoves) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    QScrollBar* b = bar();
    // Taken once before the press, because thumb() follows the moving thumb and the offsets below
    // are measured from the starting point.
    const QPoint grip = thumb();
    sendToBar(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(b->isSliderDown());
    // Pressing without moving leaves the value alone, so nothing is redrawn yet.
    EXPECT_EQ(pauses.count(), 2);

    PaintCounter counter(widgetOf(ui().PicLuna));
    int previous = 45;
    for (int step = 1; step <= 3; ++step) {
        const int pausesBefore = pauses.count(), paintsBefore = counter.paints;
        sendToBar(QEvent::MouseMove, grip + QPoint(0, 40 * step), Qt::NoButton, Qt::LeftButton);
        const int v = ui().hScroll1.value().value();
        EXPECT_GT(v, previous) << step;
        previous = v;
        // Still dragging: the disc already shows the thumb's value, and it has been painted.
        EXPECT_TRUE(b->isSliderDown());
        expectDiscFor(v);
        EXPECT_GE(pauses.count(), pausesBefore + 1);
        EXPECT_GT(counter.paints, paintsBefore) << "the dial is repainted at once";
    }
    const int pausesBeforeRelease = pauses.count();
    // The same point as the last move, 3 * 40 = 120 below the grip, so the release itself cannot
    // shift the value.
    sendToBar(QEvent::MouseButtonRelease, grip + QPoint(0, 120), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(b->isSliderDown());
    EXPECT_EQ(ui().hScroll1.value().value(), previous);
    expectDiscFor(previous);
    EXPECT_EQ(pauses.count(), pausesBeforeRelease) << "the release brings no new text, so no new drawing";
}

// While the thumb is dragged each new value is a Scroll and no Change; the
// release brings one Change, at the value where the thumb was let go. A
// thumb let go where it was taken brings neither.
TEST_F(ClockScrollTest, TheDraggedThumbScrollsThenChangesOnceOnRelease) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    std::vector<std::string> seen;
    const auto logged = [&](const char* what, std::function<void()> handler) {
        // The existing handler is copied into the wrapper before being replaced, so the screen
        // keeps responding while the calls are logged.
        return [&seen, what, handler = std::move(handler), this] {
            seen.push_back(std::string(what) + " " + std::to_string(ui().hScroll1.value().value()));
            handler();
        };
    };
    ui().hScroll1.onChange = logged("change", ui().hScroll1.onChange);
    ui().hScroll1.onScroll = logged("scroll", ui().hScroll1.onScroll);
    const QPoint grip = thumb();

    sendToBar(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendToBar(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(seen.empty());

    sendToBar(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    std::vector<std::string> expected;
    for (int step = 1; step <= 3; ++step) {
        sendToBar(QEvent::MouseMove, grip + QPoint(0, 40 * step), Qt::NoButton, Qt::LeftButton);
        // Read back after each move, so the test fixes the order of events without depending on
        // how many pixels make one unit.
        expected.push_back("scroll " + std::to_string(ui().hScroll1.value().value()));
    }
    sendToBar(QEvent::MouseButtonRelease, grip + QPoint(0, 120), Qt::LeftButton, Qt::NoButton);
    expected.push_back("change " + std::to_string(ui().hScroll1.value().value()));
    EXPECT_EQ(seen, expected);
    EXPECT_GT(ui().hScroll1.value(), Int16(45));
}

// The scroll bar's own menu is Qt's, and speaks the user's language (these
// screen tests run in Italian) as Qt's translations have it.
TEST_F(ClockScrollTest, ContextMenuIsInTheUsersLanguage) {
    QStringList texts;
    // Queued before the menu is requested, because the menu runs its own event loop inside
    // sendEvent; the timer fires there, reads the entries and closes the menu so that sendEvent
    // can return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) texts << a->text();
            menu->close();
        }
    });
    const QPoint at = bar()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar()->mapToGlobal(at));
    QApplication::sendEvent(bar(), &event);
    const std::string seen = texts.join(QStringLiteral(" | ")).toStdString();
    for (const char* italian : {"Scorri qui", "Pagina su", "Pagina giù", "Scorri in alto", "Scorri in basso"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(italian))) << italian << " is not in " << seen;
    // Whole entries are compared, so this catches a menu that is translated only in part.
    for (const char* english : {"Scroll here", "Top", "Bottom", "Page up", "Page down", "Scroll up", "Scroll down"})
        EXPECT_FALSE(texts.contains(QLatin1String(english))) << english << " is in " << seen;
}

}  // namespace
