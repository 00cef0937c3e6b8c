#pragma once

#include <QLabel>

#include "ui/kit/FitsWidth.h"

namespace tavlo::ui::kit {

enum class TextTone { primary, secondary, tertiary, accentText, error };

// A plain-text label in one of the kit's text colours, which follows the installed
// appearance's scheme.
class KitLabel : public FitsWidth<QLabel> {
    Q_OBJECT
public:
    KitLabel(const QString& text, const QFont& font, TextTone tone = TextTone::primary, QWidget* parent = nullptr);
    void setTone(TextTone tone);

private:
    void follow();
    TextTone tone_;
};

// A label that wraps onto as many lines as it needs and never cuts its text.
KitLabel* wrappingLabel(const QString& text, const QFont& font, TextTone tone, QWidget* parent);

// The caption look of section titles: upper-cased in the display language,
// with the given letter spacing.
KitLabel* captionLabel(const QString& text, double points, double tracking, TextTone tone, QWidget* parent);

// The small upper-case heading over a card or a group of them, inset 4 from the leading edge.
KitLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace tavlo::ui::kit
