#include "agenda/MokuCreation.h"

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::agenda {

QString rawValue(MokuCreationKind kind) {
    return kind == MokuCreationKind::event ? QStringLiteral("event") : QStringLiteral("reminder");
}

std::optional<MokuCreationKind> creationKindFromRawValue(const QString& text) {
    if (text == QStringLiteral("event")) return MokuCreationKind::event;
    if (text == QStringLiteral("reminder")) return MokuCreationKind::reminder;
    return std::nullopt;
}

QString title(MokuCreationKind kind) {
    return kind == MokuCreationKind::event ? core::localized("Etkinlik oluştur")
                                           : core::localized("Anımsatıcı oluştur");
}

QString symbol(MokuCreationKind kind) {
    return kind == MokuCreationKind::event ? QStringLiteral("calendar.badge.plus") : QStringLiteral("checklist");
}

std::optional<QString> MokuCreationDraft::validation(const QDateTime& now) const {
    if (title.trimmed().isEmpty() || core::graphemeCount(title) > 120)
        return core::localized("1–120 karakterlik bir başlık yaz.");
    if (start <= now) return core::localized("Gelecekte bir tarih ve saat seç.");
    if (kind == MokuCreationKind::event && end <= start)
        return core::localized("Bitiş saati başlangıçtan sonra olmalı.");
    if (calendarID.isEmpty()) {
        return kind == MokuCreationKind::event ? core::localized("Kaydedilecek takvimi seç.")
                                               : core::localized("Kaydedilecek listeyi seç.");
    }
    return std::nullopt;
}

}  // namespace tavlo::agenda
