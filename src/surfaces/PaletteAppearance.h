#pragma once

#include "surfaces/SurfaceAppearance.h"

namespace tavlo::island {
class MokuIslandModel;
}

namespace tavlo::surfaces {

// The appearance as the application stands: dark while its window colour is
// dark, and reduced motion as the island model mirrors it from the desktop.
class PaletteAppearance : public SurfaceAppearance {
    Q_OBJECT
public:
    explicit PaletteAppearance(const island::MokuIslandModel& model, QObject* parent = nullptr);

    bool dark() const override;
    bool reducesMotion() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const island::MokuIslandModel& model_;
};

}  // namespace tavlo::surfaces
