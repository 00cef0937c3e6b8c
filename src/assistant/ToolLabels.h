#pragma once

#include <QList>
#include <QString>

#include "assistant/ZiboAssistantResponse.h"

namespace tavlo::assistant {

// The progress line shown while the tool `name` runs (names compare exactly).
QString toolLabel(const QString& name);

// One short line per computer step, joined by line feeds; "" for no steps.
// The approval detail of the computer tool and the trace's summary.
QString describeActions(const QList<ZiboComputerAction>& actions);

}  // namespace tavlo::assistant
