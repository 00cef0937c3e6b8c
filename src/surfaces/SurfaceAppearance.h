#pragma once

#include <QObject>

namespace tavlo::surfaces {

// What the island's views read of the appearance: the colour scheme they draw
// in and whether the desktop asks for reduced motion. Main thread only.
class SurfaceAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool dark() const = 0;
    virtual bool reducesMotion() const = 0;

signals:
    // Either value changed; views repaint and start or stop their frames.
    void changed();
};

}  // namespace tavlo::surfaces
