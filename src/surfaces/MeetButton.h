#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// The capsule action button of the meeting view, the drawer view and the
// focus card: a symbol before its title, 30 high. A prominent one is filled
// with the accent, the others with a faint ink wash.
class MeetButton : public HoverButton {
    Q_OBJECT
public:
    MeetButton(ui::Appearance& appearance, const QString& title, const QString& symbol, bool prominent,
               QWidget* parent = nullptr);

    bool prominent() const { return prominent_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool prominent_;
};

}  // namespace tavlo::surfaces
