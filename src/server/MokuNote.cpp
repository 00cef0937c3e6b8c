#include "server/MokuNote.h"

#include <QJsonArray>

#include "core/StrictJson.h"
#include "core/Uuid.h"

namespace tavlo::server {

MokuNote::MokuNote() : MokuNote(core::newUuidText(), QStringLiteral("Yeni not")) {}

MokuNote::MokuNote(QString id, QString title, QString content, QString drawerId, QString kind, qint64 revision,
                   std::optional<QString> createdAt, std::optional<qint64> durationSeconds,
                   std::optional<QStringList> audioSources)
    : id(std::move(id)),
      title(std::move(title)),
      content(std::move(content)),
      drawerId(std::move(drawerId)),
      kind(std::move(kind)),
      revision(revision),
      createdAt(std::move(createdAt)),
      durationSeconds(durationSeconds),
      audioSources(std::move(audioSources)) {}

MokuNote MokuNote::fromJson(const QJsonObject& object, const QString& path) {
    const core::JsonObjectReader reader(object, path);
    return MokuNote(reader.string(QStringLiteral("id")), reader.string(QStringLiteral("title")),
                    reader.string(QStringLiteral("content")), reader.string(QStringLiteral("drawerId")),
                    reader.string(QStringLiteral("kind")), reader.int64(QStringLiteral("revision")),
                    reader.optionalString(QStringLiteral("createdAt")),
                    reader.optionalInt64(QStringLiteral("durationSeconds")),
                    reader.optionalStringList(QStringLiteral("audioSources")));
}

QJsonObject MokuNote::toJson() const {
    QJsonObject object = body();
    if (createdAt) object.insert(QStringLiteral("createdAt"), *createdAt);
    if (durationSeconds) object.insert(QStringLiteral("durationSeconds"), *durationSeconds);
    if (audioSources) object.insert(QStringLiteral("audioSources"), QJsonArray::fromStringList(*audioSources));
    return object;
}

QJsonObject MokuNote::body() const {
    return QJsonObject{
        {QStringLiteral("id"), id},           {QStringLiteral("title"), title},
        {QStringLiteral("content"), content}, {QStringLiteral("drawerId"), drawerId},
        {QStringLiteral("kind"), kind},       {QStringLiteral("revision"), revision},
    };
}

}  // namespace tavlo::server
