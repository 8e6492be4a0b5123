/*
 * Reads the dialogue colours from the application's palette and builds a QFont from a design, with
 * a narrow design getting its families from a fixed list.
 */
#include "palette.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QStringList>

namespace velorina {

// Looked up on each call, so a palette changed while the program runs is picked up by the next
// caller.
Color dialogueColor() { return fromQColor(QApplication::palette().color(QPalette::Button)); }
Color dialogueTextColor() { return fromQColor(QApplication::palette().color(QPalette::ButtonText)); }

namespace {

// The narrow cuts of the free faces that stand in for the designs' fonts.
QStringList narrowStandIns(FontKind kind) {
    if (kind == FontKind::Serif) return {QStringLiteral("DejaVu Serif Condensed")};
    // Qt tries these in order, so the earliest one installed is used.
    return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Velorina Page Sans Narrow"),
            QStringLiteral("DejaVu Sans Condensed")};
}

}  // namespace

QFont toQFont(const FontDesign& design) {
    QFont font(QString::fromUtf8(design.family.data(), static_cast<qsizetype>(design.family.size())));
    // Replaces the family set above: a narrow design keeps only its kind, size and weight.
    if (design.narrow) font.setFamilies(narrowStandIns(design.kind));
    // The hint counts only when none of the families is found.
    font.setStyleHint(design.kind == FontKind::Serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace velorina
