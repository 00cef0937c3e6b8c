#pragma once

#include <QWidget>

#include "onboarding/welcome/WelcomeSteps.h"

namespace tavlo::core {
class Clock;
}

namespace tavlo::onboarding::welcome {

// The assistant character of the welcome window, posed from the time it is
// given: the brand pane's blinks and bobs, the preparation's bobs half as far.
// A still canvas (reduce motion, or the character's motion switched off)
// draws the neutral character at rest.
class CharacterCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Kind { welcome, preparing };

    explicit CharacterCanvas(Kind kind, QWidget* parent = nullptr);
    // Seconds since 2001-01-01; 0 until the first update.
    double time() const { return time_; }
    bool still() const { return still_; }
    void update(double time, bool still);
    CharacterPose pose() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    double time_ = 0;
    bool still_ = false;
};

}  // namespace tavlo::onboarding::welcome
