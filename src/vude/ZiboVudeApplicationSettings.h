#pragma once

#include <QWidget>

class QLabel;

namespace tavlo::vude {

class ZiboVudeApplications;
class PinnedApplicationModel;
class PinnedApplicationView;

// The settings section that manages the pinned applications: a list of them
// with buttons to move each earlier or later or to unpin it, and a button to
// add more. A plain widget until the settings window's kit takes it in.
class ZiboVudeApplicationSettings : public QWidget {
    Q_OBJECT
public:
    explicit ZiboVudeApplicationSettings(ZiboVudeApplications& applications, QWidget* parent = nullptr);

private:
    void showApplications();
    void showError();

    ZiboVudeApplications& applications_;
    PinnedApplicationModel* model_;
    PinnedApplicationView* list_;
    QLabel* empty_;
    QLabel* error_;
};

}  // namespace tavlo::vude
