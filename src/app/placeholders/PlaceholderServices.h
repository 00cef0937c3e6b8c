#pragma once

#include "app/ports/SettingsView.h"

namespace tavlo::app::placeholders {

// The settings window's content before the settings pages exist: an empty page.
class PlaceholderSettingsView : public ports::SettingsView {
public:
    QWidget* create(launcher::Store& store, QWidget* parent) override;
};

}  // namespace tavlo::app::placeholders
