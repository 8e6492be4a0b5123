// The floors of the start-up figures: a bare Qt window, shown maximised, that
// paints its background in the orange of the year screen's "estate" label;
// with --label, also one label of text, so that the fonts are loaded too.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("estate"), &window);
        label->move(300, 300);
    }
    window.showMaximized();
    return app.exec();
}
