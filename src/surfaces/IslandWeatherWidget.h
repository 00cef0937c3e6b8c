#pragma once

#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"

class QAbstractButton;
class QVBoxLayout;

namespace tavlo::vude {
class ZiboWeather;
}

namespace tavlo::surfaces {

// The island home's small weather card: the place, the symbol and
// temperature, the description and the day's range while the weather source
// holds conditions (also while a later fetch loads or fails), else what keeps
// them from showing. It fetches nothing itself and redraws only when the
// source publishes.
class IslandWeatherWidget : public QWidget {
    Q_OBJECT
public:
    IslandWeatherWidget(SurfaceEnvironment environment, vude::ZiboWeather& weather, QWidget* parent = nullptr);

    // "Konumu kullan" while the source needs a position; none otherwise.
    QAbstractButton* locationButton() const { return location_; }

private:
    void rebuild();
    void addConditions();
    void addStatus();

    SurfaceEnvironment environment_;
    vude::ZiboWeather& weather_;
    QVBoxLayout* layout_ = nullptr;
    QAbstractButton* location_ = nullptr;
};

// The colour a weather symbol is drawn in: the sun's yellow, the rain's blue,
// the cloud's grey, as the condition reads.
QColor weatherSymbolColour(const QString& symbol);

}  // namespace tavlo::surfaces
