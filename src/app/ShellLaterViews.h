#pragma once

#include <functional>

#include "surfaces/PlaceholderLaterViews.h"
#include "surfaces/SurfaceEnvironment.h"

namespace tavlo::app {

// The surface views the vude's chat window and popovers and the island's
// panel tabs share, over the process's services. The home's focus card and
// widgets live only in the island's panel (IslandLaterViews); asked for
// elsewhere, where nothing shows them, they stay empty views.
class ShellLaterViews : public surfaces::PlaceholderLaterViews {
public:
    explicit ShellLaterViews(std::function<surfaces::SurfaceEnvironment()> environment);

    QWidget* chatTab() override;
    QWidget* meetTab() override;
    QWidget* notificationsTab(bool compact) override;

protected:
    surfaces::SurfaceEnvironment environment() const { return environment_(); }

private:
    std::function<surfaces::SurfaceEnvironment()> environment_;
};

}  // namespace tavlo::app
