#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {

// "Otomatik", then each connected screen, then the stored screen marked as
// not connected when no connected screen has its name.
QList<ui::kit::SelectOption> screenOptions(const QStringList& connected, const QString& stored);
// The size factor as Turkish writes a percentage: "%105"; halves round away from zero.
QString scalePercent(double scale);

}  // namespace tavlo::settings
