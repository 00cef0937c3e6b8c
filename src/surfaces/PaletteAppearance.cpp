#include "surfaces/PaletteAppearance.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include "island/MokuIslandModel.h"

namespace tavlo::surfaces {

PaletteAppearance::PaletteAppearance(const island::MokuIslandModel& model, QObject* parent)
    : SurfaceAppearance(parent), model_(model) {
    connect(&model_, &island::MokuIslandModel::reduceMotionChanged, this, &SurfaceAppearance::changed);
    qApp->installEventFilter(this);
}

bool PaletteAppearance::dark() const {
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool PaletteAppearance::reducesMotion() const {
    return model_.reduceMotion();
}

bool PaletteAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) emit changed();
    return false;
}

}  // namespace tavlo::surfaces
