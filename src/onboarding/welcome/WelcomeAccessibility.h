#pragma once

namespace tavlo::onboarding::welcome {

// Makes a choice row one radio button to assistive technology, with its title
// as the name, "Seçili" or "Seçili değil" as its value and its choice as the
// checked state; and a disclosure group's title a button that says whether
// its section is expanded. Idempotent.
void installWelcomeAccessibility();

}  // namespace tavlo::onboarding::welcome
