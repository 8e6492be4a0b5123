// A message box stays inside the screen's available area whatever a style
// sheet does to its controls, so that its OK button can always be pressed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <optional>

#include "platform/services.h"

namespace {

struct Seen {
    QRect box, ok, area;
};

// Opens the program's box with the style sheet in force and answers it once it is showing; what it looked like.
std::optional<Seen> boxUnder(const QString& styleSheet) {
    qApp->setStyleSheet(styleSheet);
    std::optional<Seen> seen;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen = Seen{box->frameGeometry(), QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
                    box->screen()->availableGeometry()};
        box->accept();
    });
    look.start();
    velorina::messageBox("Errore di esecuzione 6: overflow");
    qApp->setStyleSheet(QString());
    return seen;
}

TEST(MessageBoxFit, InsideTheScreenWhateverTheStyleSheet) {
    for (const char* sheet : {
             "",
             "QPushButton { min-height: 30000px; }",
             "QPushButton { min-width: 30000px; }",
             "QLabel { font-size: 2000px; }",
             "QMessageBox { padding: 5000px; }",
         }) {
        SCOPED_TRACE(sheet);
        const std::optional<Seen> seen = boxUnder(QString::fromUtf8(sheet));
        ASSERT_TRUE(seen) << "the box never showed";
        EXPECT_TRUE(seen->area.contains(seen->box)) << "box " << seen->box.x() << "," << seen->box.y() << " "
                                                    << seen->box.width() << "x" << seen->box.height();
        EXPECT_FALSE(seen->ok.isEmpty());
        EXPECT_TRUE(seen->area.contains(seen->ok)) << "OK " << seen->ok.x() << "," << seen->ok.y() << " "
                                                   << seen->ok.width() << "x" << seen->ok.height();
    }
}

}  // namespace
