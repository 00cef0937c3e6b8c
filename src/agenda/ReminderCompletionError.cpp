#include "agenda/ReminderCompletionError.h"

#include "core/Localization.h"

namespace tavlo::agenda {

QString message(ReminderCompletionError error) {
    switch (error) {
        case ReminderCompletionError::unavailable:
            return core::localized("Yalnızca anımsatıcılar tamamlanabilir.");
        case ReminderCompletionError::permission:
            return core::localized("Anımsatıcılara erişim yok.");
        case ReminderCompletionError::missing:
            return core::localized("Anımsatıcı bulunamadı; silinmiş olabilir.");
        case ReminderCompletionError::readOnly:
            return core::localized("Bu liste salt okunur; anımsatıcı tamamlanamadı.");
        case ReminderCompletionError::saveFailed:
            return core::localized("Anımsatıcı kaydedilemedi. Yeniden dene.");
    }
    Q_UNREACHABLE();
    return {};
}

}  // namespace tavlo::agenda
