#include "surfaces/WeatherLocationAnswer.h"

#include "surfaces/WidgetRules.h"
#include "vude/ZiboWeather.h"

namespace tavlo::surfaces {

void useLocationAndAnswer(vude::ZiboWeather& weather, std::function<void(const QString&)> answer) {
    weather.useLocation();
    const auto settled = [&weather, answer = std::move(answer)] {
        if (weather.fetching()) return false;
        answer(widgets::weatherStatus(weather.status()).text);
        return true;
    };
    if (settled()) return;
    // A chain that ends as the last one did changes no status: fresh conditions end it too.
    auto* waiting = new QObject(&weather);
    for (const auto signal : {&vude::ZiboWeather::statusChanged, &vude::ZiboWeather::nowChanged}) {
        QObject::connect(&weather, signal, waiting, [settled, waiting] {
            if (settled()) waiting->deleteLater();
        });
    }
}

}  // namespace tavlo::surfaces
