#pragma once

#include "app/ports/ZiboVude.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::app {

// The shell's appearance port over the vude's shared appearance.
class VudeAppearancePort : public ports::ZiboVudeAppearance {
public:
    explicit VudeAppearancePort(vude::ZiboVudeAppearance& appearance) : appearance_(appearance) {}
    std::optional<ui::ColorScheme> appearance() const override { return appearance_.appearance(); }
    void apply() override { appearance_.apply(); }

private:
    vude::ZiboVudeAppearance& appearance_;
};

}  // namespace tavlo::app
