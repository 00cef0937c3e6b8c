#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "capabilities/AgendaEntry.h"

namespace tavlo::agenda {

using capabilities::AgendaEntry;

// "<itemId>:<seconds since 1970>", the seconds in their shortest exact decimal
// form with at least one digit after the point ("…:1710408600.0").
QString eventEntryId(const QString& itemId, const QDateTime& start);

}  // namespace tavlo::agenda
