#pragma once

class QWidget;

namespace tavlo::launcher {
class Store;
}

namespace tavlo::app::ports {

// Builds the settings window's content on its default page.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    virtual QWidget* create(launcher::Store& store, QWidget* parent) = 0;
};

}  // namespace tavlo::app::ports
