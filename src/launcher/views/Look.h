#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QWidget;

namespace tavlo::launcher::views {

// The launcher views' own look: fonts at the launcher's pixel sizes and the
// rounded tinted fills behind fields, rows and editors. Captions and the
// secondary colour are the kit's (`src/ui/`).
QFont sizedFont(const QWidget* widget, int pixelSize, QFont::Weight weight);
// The palette's text colour, the "primary" colour, at an opacity.
QColor primaryColor(const QWidget& widget, double alpha);
void fillRounded(QPainter& painter, const QRectF& area, double cornerRadius, const QColor& color);

}  // namespace tavlo::launcher::views
