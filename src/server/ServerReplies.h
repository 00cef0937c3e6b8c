#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/StrictJson.h"

// Strict reading of the stores' replies and the paths of their records.
namespace tavlo::server {

// The records of {"<key>": [ … ]}; one record that does not decode fails the whole reply.
template <typename Record>
QList<Record> decodeRecordList(const QByteArray& reply, const QString& key) {
    const core::JsonObjectReader reader(core::requireObject(core::parseJsonStrict(reply)));
    const QJsonArray list = reader.array(key);
    QList<Record> records;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = QStringLiteral("%1[%2]").arg(key).arg(i);
        if (!list[i].isObject()) throw core::JsonDecodeError(path + QStringLiteral(": expected object"));
        records.append(Record::fromJson(list[i].toObject(), path));
    }
    return records;
}

// The record of {"<key>": { … }}.
template <typename Record>
Record decodeRecord(const QByteArray& reply, const QString& key) {
    const core::JsonObjectReader reader(core::requireObject(core::parseJsonStrict(reply)));
    return Record::fromJson(reader.object(key), key);
}

// "<collection>/<id>" with the id kept to one path segment; throws
// MokuVoiceError::invalid for an id that cannot be one.
QString recordPath(const QString& collection, const QString& id);

}  // namespace tavlo::server
