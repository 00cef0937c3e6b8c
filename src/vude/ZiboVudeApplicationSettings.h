#pragma once

#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace tavlo::vude {

class ZiboVudeApplications;

// The settings section that manages the pinned applications: one row per
// application with its icon and name and buttons to move it earlier or later
// or to unpin it, and a button to add more. A plain widget until the settings
// window's kit takes it in.
class ZiboVudeApplicationSettings : public QWidget {
    Q_OBJECT
public:
    explicit ZiboVudeApplicationSettings(ZiboVudeApplications& applications, QWidget* parent = nullptr);

private:
    void rebuildRows();
    void showError();

    ZiboVudeApplications& applications_;
    QVBoxLayout* rows_;
    QLabel* error_;
};

}  // namespace tavlo::vude
