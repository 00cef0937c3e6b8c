#pragma once

#include <QPointer>
#include <QWidget>

#include "app/ports/MokuWelcomeController.h"

namespace tavlo::app::ports {
class MokuAccountSession;
}

namespace tavlo::app::placeholders {

// The welcome window's frame without its pages: created once, centred,
// 920 x 660 and not resizable, kept when closed.
class PlaceholderWelcome : public ports::MokuWelcomeController {
public:
    explicit PlaceholderWelcome(ports::MokuAccountSession& account) : account_(account) {}
    ~PlaceholderWelcome() override;

    void show() override;
    void close() override;
    QWidget* window() const { return window_; }

private:
    ports::MokuAccountSession& account_;
    QPointer<QWidget> window_;
};

}  // namespace tavlo::app::placeholders
