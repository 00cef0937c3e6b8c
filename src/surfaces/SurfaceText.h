#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavlo::surfaces {

// A one-line plain-text label at a design size and weight in `colour`.
QLabel* textLabel(const QString& text, double points, QFont::Weight weight, const QColor& colour,
                  QWidget* parent = nullptr);
// A flat text button without a frame or a fill, in `colour`.
QPushButton* plainButton(const QString& title, double points, QFont::Weight weight, const QColor& colour,
                         QWidget* parent = nullptr);
// Sets the colour a label or button draws its text in.
void setTextColour(QWidget& widget, const QColor& colour);
// A column without margins on `owner`.
QVBoxLayout* column(QWidget* owner, int spacing);
// Takes every item out of `layout` (and the layouts inside it); its widgets
// are hidden at once and deleted on the next turn, so a button may empty the
// list it stands in from its own click.
void clearLater(QLayout* layout);
// A scroll area over `content` that shows no frame, no scroll bars and no background of its own.
QScrollArea* quietScrollArea(QWidget* content);

}  // namespace tavlo::surfaces
