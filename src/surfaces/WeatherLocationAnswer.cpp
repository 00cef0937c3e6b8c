#include "surfaces/WeatherLocationAnswer.h"

#include "surfaces/WidgetRules.h"
#include "vude/ZiboWeather.h"

namespace tavlo::surfaces {

void useLocationAndAnswer(vude::ZiboWeather& weather, std::function<void(const QString&)> answer) {
    weather.useLocation();
    const auto settled = [&weather, answer = std::move(answer)] {
        if (weather.fetching()) return false;
        answer(widgets::weatherStatus(weather.outcome()).text);
        return true;
    };
    if (settled()) return;
    // The chain's end, not the status: conditions of an earlier chain keep the status as it was.
    auto* waiting = new QObject(&weather);
    QObject::connect(&weather, &vude::ZiboWeather::chainEnded, waiting, [settled, waiting] {
        if (settled()) waiting->deleteLater();
    });
}

}  // namespace tavlo::surfaces
