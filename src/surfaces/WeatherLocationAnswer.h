#pragma once

#include <QString>
#include <functional>

namespace tavlo::vude {
class ZiboWeather;
}

namespace tavlo::surfaces {

// Asks the weather source for the weather at the position, and once it has stopped fetching tells `answer` what the
// weather widget would say of how that ended: empty with fresh weather, else why none came, also where the widget
// still shows earlier conditions.
void useLocationAndAnswer(vude::ZiboWeather& weather, std::function<void(const QString& failure)> answer);

}  // namespace tavlo::surfaces
