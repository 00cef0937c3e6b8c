#pragma once

#include <QWidget>

namespace tavlo::onboarding::welcome {

// Step 5: what the meeting recorder does, before the user first meets it.
// It asks for nothing and changes nothing.
class MeetingPage : public QWidget {
    Q_OBJECT
public:
    explicit MeetingPage(QWidget* parent = nullptr);
};

}  // namespace tavlo::onboarding::welcome
