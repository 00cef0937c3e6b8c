#pragma once

#include <QCheckBox>

namespace tavlo::onboarding::welcome {

// A check box whose box is the round mark of the step's choice cards: an
// empty circle in the secondary colour, or the accent's filled check mark,
// both standing out from the card under them in either scheme. The keyboard
// focus shows as the welcome's accent ring.
class MarkedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int markSide = 16;

    explicit MarkedCheckBox(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tavlo::onboarding::welcome
