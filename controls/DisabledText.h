#pragma once

class QPainter;
class QPalette;
class QRect;
class QString;

// Text of a disabled control, the engraved way: once in the highlight
// colour one pixel down and right, then in the shadow colour in place.
void drawDisabledText(QPainter& painter, const QPalette& palette, const QRect& rect, int flags,
                      const QString& text);
