#include "surfaces/Fades.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include "surfaces/IslandReveal.h"

namespace tavlo::surfaces {

namespace {

// The effect of type T on the widget while `progress` is below 1; none at 1.
template <typename T>
T* effectWhileBelowOne(QWidget* widget, double progress) {
    if (widget == nullptr) return nullptr;
    auto* effect = qobject_cast<T*>(widget->graphicsEffect());
    if (progress >= 1) {
        if (widget->graphicsEffect() != nullptr) widget->setGraphicsEffect(nullptr);
        return nullptr;
    }
    if (effect == nullptr) {
        effect = new T;
        effect->setParent(widget);
        widget->setGraphicsEffect(effect);
    }
    return effect;
}

}  // namespace

void setFade(QWidget* widget, double opacity) {
    if (auto* effect = effectWhileBelowOne<QGraphicsOpacityEffect>(widget, opacity)) effect->setOpacity(opacity);
}

void setReveal(QWidget* widget, double progress) {
    if (auto* effect = effectWhileBelowOne<IslandReveal>(widget, progress)) effect->setProgress(progress);
}

}  // namespace tavlo::surfaces
