#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tavlo::surfaces {

// A one-line plain-text label at a design size and weight in `colour`.
QLabel* textLabel(const QString& text, double points, QFont::Weight weight, const QColor& colour,
                  QWidget* parent = nullptr);
// Sets the colour a label or button draws its text in.
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace tavlo::surfaces
