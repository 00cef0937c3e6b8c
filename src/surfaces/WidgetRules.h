#pragma once

#include <QString>

#include "vude/ZiboWeather.h"

// The texts the island home's focus and weather widgets choose between.
namespace tavlo::surfaces::widgets {

// "Bugün henüz odak yok" below one minute, else "Bugün %1 dk".
QString todayFocus(int minutes);

// What the weather widget shows while it has no conditions.
struct WeatherStatusView {
    // Empty for the progress indicator.
    QString text;
    // The "Konumu kullan" button follows the text.
    bool offersLocation = false;
};
WeatherStatusView weatherStatus(vude::ZiboWeather::Status status);

// The header: the place as the weather source gives it, else "Hava".
QString weatherPlace(const QString& place);
// "%1°", with the minus sign of a frost before the digits.
QString degrees(int temperature);
QString highAndLow(int high, int low);

}  // namespace tavlo::surfaces::widgets
