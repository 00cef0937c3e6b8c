#pragma once

#include <QObject>

#include "ui/ColorScheme.h"

namespace tavlo::ui {

// The scheme and motion wish the shared views paint by. The look is chosen
// and stored elsewhere (the vude's appearance), so the views ask this
// interface and never the owner of the choice. Main thread.
class Appearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    using QObject::QObject;

    virtual ColorScheme scheme() const = 0;
    bool dark() const { return scheme() == ColorScheme::dark; }
    // The desktop asks for no animations.
    virtual bool reduceMotion() const = 0;

signals:
    // The value of scheme() changed.
    void schemeChanged();
    void reduceMotionChanged();
};

}  // namespace tavlo::ui
