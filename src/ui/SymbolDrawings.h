#pragma once

#include <QPainterPath>
#include <QString>
#include <optional>

namespace tavlo::ui {

// Our own drawings of the symbols, as one filled outline each on a 24 × 24
// grid (odd-even holes cut the details); none for an unknown name.
std::optional<QPainterPath> symbolDrawing(const QString& name);

}  // namespace tavlo::ui
