#pragma once

#include <QWidget>

namespace tavlo::surfaces {

// A thin accent ring: a faint full track, and over it an arc of `progress`
// (0…1) that starts at twelve o'clock and grows clockwise. The caller frames it.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(double progress, QWidget* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_;
};

}  // namespace tavlo::surfaces
