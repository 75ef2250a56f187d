/*
 * Paints the text twice from the palette, the dark pass last, so the offset light copy shows only
 * as a rim below and right.
 */
#include "controls/DisabledText.h"

#include <QPainter>
#include <QPalette>

void drawDisabledText(QPainter& painter, const QPalette& palette, const QRect& rect, int flags,
                      const QString& text) {
    painter.setPen(palette.color(QPalette::Light));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawText(rect, flags, text);
}
