#pragma once

class QWidget;

namespace tavlo::surfaces {

// The views of the surface subsystem that are built later: the open panel's
// chat, meeting and notification tabs, and the home's focus card,
// focus widget and weather widget. Each call builds a new view.
class LaterViews {
public:
    virtual ~LaterViews() = default;
    virtual QWidget* chatTab() = 0;
    virtual QWidget* meetTab() = 0;
    // `compact` selects the vude popover's layout.
    virtual QWidget* notificationsTab(bool compact) = 0;
    virtual QWidget* focusCard() = 0;
    virtual QWidget* focusWidget() = 0;
    virtual QWidget* weatherWidget() = 0;
};

}  // namespace tavlo::surfaces
