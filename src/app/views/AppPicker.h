#pragma once

#include <QList>
#include <QUrl>
#include <functional>
#include <optional>

namespace tavlo::app {
class ApplicationControl;
}

namespace tavlo::app::ports {
class DrawerController;
}

namespace tavlo::app::views {

class OpenPanel;

// The choosers with which the user picks applications, or files and
// folders, to add. While one is shown the drawer panel stays open (a click
// in the chooser does not count as a click outside the drawer).
class AppPicker {
public:
    AppPicker(OpenPanel& panel, ports::DrawerController& drawer, ApplicationControl& application);

    // Returns at once; `completion` receives the chosen URLs later, empty when cancelled.
    void choose(bool applications, bool multiple, std::function<void(QList<QUrl>)> completion);
    // Blocking forms.
    QList<QUrl> pick(bool multiple);
    std::optional<QUrl> pickFile();

private:
    OpenPanel& panel_;
    ports::DrawerController& drawer_;
    ApplicationControl& application_;
};

}  // namespace tavlo::app::views
