#pragma once

#include <QLabel>

#include "ui/ColourRoles.h"
#include "ui/kit/FitsWidth.h"

namespace tavlo::ui::kit {

// A plain-text label in a colour role (a text role, the accent text or the
// error), which follows the installed appearance's scheme.
class KitLabel : public FitsWidth<QLabel> {
    Q_OBJECT
public:
    KitLabel(const QString& text, const QFont& font, ColourRole tone = ColourRole::text, QWidget* parent = nullptr);
    void setTone(ColourRole tone);

private:
    void follow();
    ColourRole tone_;
};

// A label that wraps onto as many lines as it needs and never cuts its text.
KitLabel* wrappingLabel(const QString& text, const QFont& font, ColourRole tone, QWidget* parent);

// The caption look of section titles: upper-cased in the display language,
// with the given letter spacing.
KitLabel* captionLabel(const QString& text, double points, double tracking, ColourRole tone, QWidget* parent);

// The small upper-case heading over a card or a group of them, inset 4 from the leading edge.
KitLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace tavlo::ui::kit
