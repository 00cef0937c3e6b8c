#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tavlo::vude::views {

// The views the strip's popovers show; each call builds a new view. The strip asks for the widgets view once
// and keeps it across openings.
class VudePopoverContent {
public:
    virtual ~VudePopoverContent() = default;
    virtual QWidget* drawer(const QString& drawerID, const QString& title) = 0;
    // `close` clears the strip's destination.
    virtual QWidget* widgets(std::function<void()> close) = 0;
    virtual QWidget* meet() = 0;
    virtual QWidget* notifications() = 0;
};

}  // namespace tavlo::vude::views
