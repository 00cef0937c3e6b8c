#pragma once

#include <QString>

namespace tavlo::agenda {

// Why a reminder could not be marked done.
enum class ReminderCompletionError { unavailable, permission, missing, readOnly, saveFailed };

QString message(ReminderCompletionError error);

}  // namespace tavlo::agenda
