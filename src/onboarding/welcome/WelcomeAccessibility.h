#pragma once

namespace tavlo::onboarding::welcome {

// Makes a choice row one button to assistive technology, with its title as
// the name and "Seçili" or "Seçili değil" as its value. Idempotent.
void installWelcomeAccessibility();

}  // namespace tavlo::onboarding::welcome
