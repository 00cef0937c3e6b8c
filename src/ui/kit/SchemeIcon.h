#pragma once

#include <QColor>
#include <QIcon>
#include <functional>

namespace tavlo::ui::kit {

// The symbol as an icon for the buttons and boxes the style draws: painted in
// the colour `colour` gives at each paint (the faint secondary while
// disabled), so it follows a change of appearance as the texts beside it do.
QIcon schemeIcon(const QString& symbol, std::function<QColor()> colour);

}  // namespace tavlo::ui::kit
