#pragma once

#include <QCheckBox>

namespace tavlo::onboarding::welcome {

// A check box whose box is the square mark of the step's choice cards: an
// empty rounded square in the secondary colour, or one with a check mark in the accent's ink,
// both standing out from the card under them in either scheme. The keyboard
// focus shows as the welcome's accent ring.
class MarkedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int markSide = 16;

    explicit MarkedCheckBox(const QString& text, QWidget* parent = nullptr);
};

}  // namespace tavlo::onboarding::welcome
