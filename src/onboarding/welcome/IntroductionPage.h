#pragma once

#include <QWidget>

#include "onboarding/welcome/WelcomeServices.h"

class QAbstractButton;

namespace tavlo::onboarding::welcome {

// Step 0: the greeting, the four working areas, the free allowance and the
// button that starts the sign-in; with the deployment's switch, also the
// button that opens the notification-capture test.
class IntroductionPage : public QWidget {
    Q_OBJECT
public:
    IntroductionPage(WelcomeContext& context, QWidget* parent = nullptr);
    QAbstractButton* startButton() const { return start_; }
    // Null when the deployment has no capture test.
    QAbstractButton* testButton() const { return test_; }

private:
    QAbstractButton* start_;
    QAbstractButton* test_ = nullptr;
};

}  // namespace tavlo::onboarding::welcome
