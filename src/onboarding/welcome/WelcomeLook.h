#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

#include "ui/ColorScheme.h"
#include "ui/ColourRoles.h"
#include "ui/Plates.h"
#include "ui/SymbolView.h"

class QLabel;
class QPainter;

// The welcome window's colours and the small painted pieces its blocks share.
namespace tavlo::onboarding::welcome {

// The one highlight colour of the welcome window: lavender in the dark
// scheme, the shared accent otherwise. Read at every paint, so the window
// follows a change of appearance at once.
QColor welcomeAccent(ui::ColorScheme scheme);
QColor welcomeAccent();
// Text and symbols in the highlight (titles, ticks, progress marks): the
// lavender in the dark scheme; in the light one the pale lime stays for plates
// and fills, and what is drawn in it takes the darker shade of its hue.
QColor welcomeAccentInk(ui::ColorScheme scheme);
QColor welcomeAccentInk();
// The label colours of the current scheme.
QColor primaryColour();
QColor secondaryColour();

// The ring around the control the keyboard is on, inside `rect`.
void paintFocusRing(QPainter& painter, const QRectF& rect, double radius);
// The same ring over a stock control that draws none of its own.
void showFocusRing(QWidget& control);

using ui::paintPlate;

using ui::SymbolView;

// A symbol in the role's colour, read in the current scheme at each paint, so
// it follows a change of appearance at once.
SymbolView* toneSymbol(const QString& symbol, double side, ui::ColourRole tone, QWidget* parent = nullptr);
void setTone(SymbolView& view, ui::ColourRole tone);

// The symbol as a scheme icon in the role's colour.
QIcon toneIcon(const QString& symbol, ui::ColourRole tone);

// The system font at `points`, its letters `tracking` points apart (negative
// draws them closer), as the window's titles and eyebrows are set.
QFont trackedFont(double points, QFont::Weight weight, double tracking);

// The text styles of the pages, in points of the system font.
namespace TextStyle {
inline constexpr double callout = 12;
inline constexpr double caption = 10;
inline constexpr double caption2 = 10;
}  // namespace TextStyle

// A plain-text label in the welcome accent, which follows the scheme.
QLabel* accentLabel(const QString& text, const QFont& font, QWidget* parent);

// A symbol beside a text, 6 apart, as one row: the symbol in the role's colour,
// the text in the highlight, the secondary text, or else the text colour.
class SymbolLabel : public QWidget {
    Q_OBJECT
public:
    SymbolLabel(const QString& symbol, const QString& text, const QFont& font, ui::ColourRole tone,
                QWidget* parent = nullptr);
    QLabel* label() const { return label_; }
    SymbolView* symbol() const { return symbol_; }
    void setText(const QString& text);

private:
    SymbolView* symbol_;
    QLabel* label_;
};

}  // namespace tavlo::onboarding::welcome
