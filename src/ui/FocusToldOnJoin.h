#pragma once

namespace tavlo::ui {

// Tells assistive technology again which window is active and which control holds the keys, once Qt's AT-SPI bridge
// has joined the accessibility bus. Qt asks the session bus for that bus's address without waiting and drops what it
// is told until the answer comes; on a busy machine the first window may open, be activated and take the keys before
// then, and a screen reader would say nothing until the user moved the keys. Installed once by the shell.
void installFocusToldOnJoin();

}  // namespace tavlo::ui
