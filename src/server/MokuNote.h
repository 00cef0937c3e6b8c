#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavlo::server {

// One note of the account as the server keeps it. A note written on this
// device has kind "note"; one made from a meeting recording has kind "meeting".
struct MokuNote {
    MokuNote();
    MokuNote(QString id, QString title, QString content = {}, QString drawerId = QStringLiteral("inbox"),
             QString kind = QStringLiteral("note"), qint64 revision = 0, std::optional<QString> createdAt = {},
             std::optional<qint64> durationSeconds = {}, std::optional<QStringList> audioSources = {});

    QString id;
    QString title;
    QString content;
    QString drawerId;
    QString kind;
    qint64 revision = 0;
    std::optional<QString> createdAt;
    std::optional<qint64> durationSeconds;
    std::optional<QStringList> audioSources;

    bool operator==(const MokuNote&) const = default;

    // Strict: the six required members must be there with their types.
    static MokuNote fromJson(const QJsonObject& object, const QString& path = {});
    QJsonObject toJson() const;
    // What a save sends: the six fields the server accepts, untouched.
    QJsonObject body() const;
};

}  // namespace tavlo::server
