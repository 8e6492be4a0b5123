// The floor of the start-up figures: a bare Qt window, shown maximised, that
// paints its background in the orange of the year screen's "estate" label.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0x80, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.showMaximized();
    return app.exec();
}
