#pragma once

#include <QJsonObject>
#include <QString>

namespace tavlo::server {

// One fact the assistant remembers about the user, as the server keeps it.
struct MokuMemory {
    QString id;
    QString kind;  // "preference", "fact", "decision", "event", "explicit" or another
    QString content;
    bool pinned = false;
    QString createdAt;
    QString updatedAt;  // an internet date-time, compared as text when sorting

    bool operator==(const MokuMemory&) const = default;

    // Strict: all six members with their types.
    static MokuMemory fromJson(const QJsonObject& object, const QString& path = {});
    QJsonObject toJson() const;

    QString kindLabel() const;
    // "Son güncelleme <date>" when updatedAt is a date-time with fractional seconds.
    QString updatedLabel() const;
};

}  // namespace tavlo::server
