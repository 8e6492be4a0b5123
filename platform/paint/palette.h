#pragma once

// Colours between the designs and Qt.

#include "platform_internal.h"

#include <QColor>
#include <QFont>

#include "core/color.h"
#include "core/design.h"

namespace velorina {

inline QRgb toQRgb(Color c) { return qRgb(c.red(), c.green(), c.blue()); }
inline QColor toQColor(Color c) { return QColor(c.red(), c.green(), c.blue()); }
inline Color fromQColor(const QColor& q) {
    return Color(static_cast<std::uint32_t>(q.red()) | (static_cast<std::uint32_t>(q.green()) << 8) |
                 (static_cast<std::uint32_t>(q.blue()) << 16));
}

// The desktop's colours for dialogues: backgrounds and text.
Color dialogueColor();
Color dialogueTextColor();

QFont toQFont(const FontDesign& design);

}  // namespace velorina
