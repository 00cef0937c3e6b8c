#pragma once

#include <QSize>

class QWidget;

namespace tavlo::ui {

// The least room a window's content is squeezed into on the smallest screen tavlo is made for: what a 1024 by 768
// screen at scale 2 (512 by 384) leaves above the vude's strip.
inline constexpr QSize kCrampedRoom(320, 200);

// `content` in a frame that lets its window be smaller than the content's own minimum: down to that minimum the
// content fills the frame as it would the window; below it, the frame scrolls it, sideways too, rather than the
// window running off the screen or under the strip. The frame is no stop on Tab (its content's controls are, and
// are scrolled into view as they take the focus).
QWidget* scrolledWhenCramped(QWidget* content, QSize least = kCrampedRoom);

}  // namespace tavlo::ui
