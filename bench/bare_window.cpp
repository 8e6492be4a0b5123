// The floors of the start-up figures: a bare Qt window, shown maximised, that
// paints its background in the orange of the year screen's "estate" label;
// with --label, also one label of text in the year screen's font, so that
// the fonts are loaded too; with --tick, a label that shows the time and
// changes once a second, the floor of the clock screen's idle cost in Qt;
// with --tick --hand, also a second hand as wide as the clock's, painted by
// QPainter and moved once a second: the floor of a clock in Qt.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr QColor kOrange(0xFF, 0x80, 0x00);

// A square with a hand from its centre as long as the clock's second hand
// (3200 twips, 213 pixels), three pixels wide with round ends.
class SecondHand : public QWidget {
public:
    explicit SecondHand(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(700, 40, 500, 500);
    }
    void show(int second) {
        const QRect before = handRect();
        const double a = second * (2 * std::numbers::pi / 60);
        end_ = QPoint(250 + static_cast<int>(std::lround(std::sin(a) * 213)),
                      250 - static_cast<int>(std::lround(std::cos(a) * 213)));
        update(before | handRect());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), kOrange);
        QPen pen(Qt::red, 3);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPoint(250, 250), end_);
    }

private:
    QRect handRect() const { return QRect(QPoint(250, 250), end_).normalized().adjusted(-3, -3, 3, 3); }
    QPoint end_{250, 37};
};

bool has(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kOrange);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const bool tick = has(argc, argv, "--tick");
    if (tick || has(argc, argv, "--label")) {
        auto* label = new QLabel(QStringLiteral("estate"), &window);
        if (!tick) {
            // The font the year screen's labels name, found as the program finds it.
            QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                       {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                        QStringLiteral("DejaVu Sans")});
            QFont font(QStringLiteral("MS Sans Serif"), 24);
            font.setStyleHint(QFont::SansSerif);
            label->setFont(font);
        }
        label->setGeometry(300, 300, 200, 40);
        if (tick) {
            SecondHand* hand = has(argc, argv, "--hand") ? new SecondHand(&window) : nullptr;
            auto* timer = new QTimer(&window);
            QObject::connect(timer, &QTimer::timeout, label, [label, hand] {
                const QTime now = QTime::currentTime();
                label->setText(now.toString(QStringLiteral("hh:mm:ss")));
                if (hand) hand->show(now.second());
            });
            timer->start(1000);
        }
    }
    window.showMaximized();
    return app.exec();
}
