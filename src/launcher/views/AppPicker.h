#pragma once

#include <QList>
#include <QUrl>
#include <functional>
#include <optional>

namespace tavlo::launcher::views {

class OpenPanel;

// What surrounds a chooser: the drawer panel it must keep open and the
// application it brings forward.
class ChooserHost {
public:
    virtual ~ChooserHost() = default;
    virtual bool auxiliaryPresented() const = 0;
    virtual void setAuxiliaryPresented(bool presented) = 0;
    virtual void activateApplication() = 0;
};

// The choosers with which the user picks applications, or files and
// folders, to add. While one is shown the drawer panel stays open (a click
// in the chooser does not count as a click outside the drawer).
class AppPicker {
public:
    AppPicker(OpenPanel& panel, ChooserHost& host);

    // Returns at once; `completion` receives the chosen URLs later, empty when cancelled.
    void choose(bool applications, bool multiple, std::function<void(QList<QUrl>)> completion);
    // Blocking forms.
    QList<QUrl> pick(bool multiple);
    std::optional<QUrl> pickFile();

private:
    OpenPanel& panel_;
    ChooserHost& host_;
};

}  // namespace tavlo::launcher::views
