#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QWidget;

namespace tavlo::launcher::views {

// The launcher views' shared look: the caption font, the secondary text
// colour and the rounded tinted fills behind fields, rows and editors.
QFont captionFont(const QWidget* widget);
QFont sizedFont(const QWidget* widget, int pixelSize, QFont::Weight weight);
// Text (and mask icons) of the widget in the palette's secondary colour.
void useSecondaryColor(QWidget* widget, double alpha = 1.0);
// The palette's text colour, the "primary" colour, at an opacity.
QColor primaryColor(const QWidget& widget, double alpha);
void fillRounded(QPainter& painter, const QRectF& area, double cornerRadius, const QColor& color);

}  // namespace tavlo::launcher::views
