/*
 * Takes dialogue colours from the application's palette afresh on each call, so nothing here goes
 * stale when the palette changes, and turns font designs into Qt fonts.
 */
#include "palette.h"

#include <QApplication>
#include <QPalette>
#include <QString>

namespace velorina {

Color dialogueColor() { return fromQColor(QApplication::palette().color(QPalette::Button)); }
Color dialogueTextColor() { return fromQColor(QApplication::palette().color(QPalette::ButtonText)); }

QFont toQFont(const FontDesign& design) {
    QFont font(QString::fromUtf8(design.family.data(), static_cast<qsizetype>(design.family.size())));
    // The hint guides Qt's choice of a substitute when the family is not installed.
    font.setStyleHint(design.kind == FontKind::Serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace velorina
