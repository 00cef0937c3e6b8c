#pragma once

namespace tavlo::vude::views {

// The side of the vude on which its popovers attach, and so the edge their arrow sits on.
enum class VudeEdge { top, leading, bottom, trailing };

}  // namespace tavlo::vude::views
