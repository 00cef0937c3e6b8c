#pragma once

class QWidget;

namespace tavlo::app {
class Store;
}

namespace tavlo::app::ports {

// Builds the settings window's content on its default page.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    virtual QWidget* create(Store& store, QWidget* parent) = 0;
};

}  // namespace tavlo::app::ports
