#pragma once

#include <QObject>
#include <functional>

namespace tavlo::ui {

// Runs a change that replaces widgets only while no mouse button of the application is held. A control replaced
// between its press and its release never sees the release, and its click is lost; a change asked for meanwhile
// runs once, right after the release has reached the control. Main thread.
class AfterPressReleased : public QObject {
public:
    AfterPressReleased(std::function<void()> change, QObject* parent);

    // At once when no button is held, else after the release.
    void request();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> change_;
    bool waiting_ = false;
};

}  // namespace tavlo::ui
