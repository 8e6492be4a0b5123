// The floor of the screen-reader figures: a bare Qt window with what the year
// screen offers a screen reader, made of Qt's own widgets: a button, then one
// list of the 365 days of the day-name table, on today's day. Orca is timed
// on it as on the ring (bench/orca.sh).
//
//   velorina_bare_list STRING_TABLE [DAY]
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Orologio 24 ore"), &window);
    auto* list = new QListWidget(&window);
    list->setAccessibleName(QStringLiteral("Giorni dell'anno"));
    layout->addWidget(button);
    layout->addWidget(list);
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const auto tab = line.indexOf(u'\t');
        bool number = false;
        const int row = line.left(tab).toInt(&number);
        if (number && row >= 101 && row <= 465) list->addItem(line.mid(tab + 1));
    }
    list->setCurrentRow(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() - 1 : 0);
    button->setFocus();
    window.showMaximized();
    return app.exec();
}
