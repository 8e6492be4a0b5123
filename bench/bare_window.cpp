// The floors of the start-up figures: a bare Qt window, shown maximised, that
// paints its background in the orange of the year screen's "estate" label;
// with --label, also one label of text in the year screen's font, so that
// the fonts are loaded too; with --tick, a label that shows the time and
// changes once a second, the floor of the clock screen's idle cost in Qt.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    if (tick || (argc > 1 && std::strcmp(argv[1], "--label") == 0)) {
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
            auto* timer = new QTimer(&window);
            QObject::connect(timer, &QTimer::timeout, label,
                             [label] { label->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); });
            timer->start(1000);
        }
    }
    window.showMaximized();
    return app.exec();
}
