#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

namespace tavlo::agenda {

// What a draft creates.
enum class MokuCreationKind { event, reminder };

QString rawValue(MokuCreationKind kind);
// Exactly "event" or "reminder".
std::optional<MokuCreationKind> creationKindFromRawValue(const QString& text);
QString title(MokuCreationKind kind);
QString symbol(MokuCreationKind kind);

// A reviewable item the user confirms before anything is written.
struct MokuCreationDraft {
    QUuid id;
    MokuCreationKind kind = MokuCreationKind::event;
    // As edited; stored untrimmed.
    QString title;
    // An event's start or a reminder's due moment.
    QDateTime start;
    // An event's end; a reminder keeps its start here and never uses it.
    QDateTime end;
    // The chosen calendar or reminder list; empty while none is chosen.
    QString calendarID;

    // The message of the first rule the draft breaks at `now`, or nothing when it may be saved.
    std::optional<QString> validation(const QDateTime& now) const;

    friend bool operator==(const MokuCreationDraft&, const MokuCreationDraft&) = default;
};

}  // namespace tavlo::agenda
