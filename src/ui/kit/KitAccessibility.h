#pragma once

namespace tavlo::ui::kit {

// Makes the kit's controls speak to assistive technology: a switch row is one
// check box, checked while on, whose value reads "Açık" or "Kapalı"; a select
// field reads the chosen option's label. Idempotent; the controls call it themselves.
void installKitAccessibility();

}  // namespace tavlo::ui::kit
