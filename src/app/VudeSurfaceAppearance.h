#pragma once

#include "surfaces/SurfaceAppearance.h"

namespace tavlo::vude {
class ZiboVudeAppearance;
}

namespace tavlo::app {

// The island's views draw in the vude's colour scheme and follow its
// reduce-motion reading, so the whole application changes look at once.
class VudeSurfaceAppearance : public surfaces::SurfaceAppearance {
    Q_OBJECT
public:
    explicit VudeSurfaceAppearance(const vude::ZiboVudeAppearance& appearance, QObject* parent = nullptr);

    bool dark() const override;
    bool reducesMotion() const override;

private:
    const vude::ZiboVudeAppearance& appearance_;
};

}  // namespace tavlo::app
