#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// A colour of the surfaces, as it stands in the dark or the light scheme.
using SchemeColour = std::function<QColor(bool dark)>;

// A one-line plain-text label (`ui::textLabel`) in a colour that follows the appearance's scheme.
QLabel* textLabel(const QString& text, double points, QFont::Weight weight, ui::Appearance& appearance,
                  SchemeColour colour, QWidget* parent = nullptr);
// A flat text button without a frame or a fill, in `colour`.
QPushButton* plainButton(const QString& title, double points, QFont::Weight weight, const QColor& colour,
                         QWidget* parent = nullptr);
// Sets the text colour of a button made by plainButton().
void setPlainButtonColour(QPushButton& button, const QColor& colour);
// A column without margins on `owner`.
QVBoxLayout* column(QWidget* owner, int spacing);
// Takes every item out of `layout` (and the layouts inside it); its widgets
// are hidden at once and deleted on the next turn, so a button may empty the
// list it stands in from its own click.
void clearLater(QLayout* layout);
// A scroll area over `content` that shows no frame, no scroll bars and no background of its own.
QScrollArea* quietScrollArea(QWidget* content);

}  // namespace tavlo::surfaces
