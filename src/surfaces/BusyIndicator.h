#pragma once

#include <QColor>
#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"

namespace tavlo::surfaces {

class FrameTicker;

// The small indeterminate progress indicator: eight spokes around a centre
// whose brightest spoke turns once a second while shown; still under reduced
// motion.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    BusyIndicator(SurfaceEnvironment environment, const QColor& colour, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {16, 16}; }
    bool turning() const;
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceEnvironment environment_;
    QColor colour_;
    FrameTicker* ticker_;
};

}  // namespace tavlo::surfaces
