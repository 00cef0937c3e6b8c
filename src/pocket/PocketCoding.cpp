#include "pocket/PocketCoding.h"

#include <QJsonDocument>

#include <cmath>

#include "core/Dates.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"

namespace tavlo::pocket {
namespace {

using core::JsonDecodeError;
using core::JsonObjectReader;

QString member(const QString& path, const QString& key) {
    return path.isEmpty() ? key : path + u'.' + key;
}

QUuid decodeUuid(const QString& text, const QString& path) {
    const auto uuid = core::parseUuid(text);
    if (!uuid) throw JsonDecodeError(path + QStringLiteral(": expected a UUID"));
    return *uuid;
}

QDateTime decodeDate(double seconds, const QString& path) {
    const QDateTime date = core::dateFromSecondsSinceReferenceDate(seconds);
    if (!date.isValid()) throw JsonDecodeError(path + QStringLiteral(": expected a time point"));
    return date;
}

QMap<QString, QString> decodeLocations(const QJsonObject& object, const QString& path) {
    QMap<QString, QString> locations;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) throw JsonDecodeError(member(path, it.key()) + QStringLiteral(": expected string"));
        locations.insert(it.key(), it.value().toString());
    }
    return locations;
}

QJsonObject requireObject(const QJsonValue& value, const QString& path) {
    if (!value.isObject()) throw JsonDecodeError(path + QStringLiteral(": expected object"));
    return value.toObject();
}

QList<PocketItem> decodeItems(const QJsonArray& array, const QString& path) {
    QList<PocketItem> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(i);
        items.append(decodeItem(requireObject(array.at(i), itemPath), itemPath));
    }
    return items;
}

}  // namespace

QJsonObject encodeItem(const PocketItem& item) {
    QJsonObject object{{QStringLiteral("id"), core::uuidText(item.id)},
                       {QStringLiteral("kind"), kindRawValue(item.kind)},
                       {QStringLiteral("value"), item.value},
                       {QStringLiteral("addedAt"), core::secondsSinceReferenceDate(item.addedAt)}};
    if (item.displayName) object.insert(QStringLiteral("displayName"), *item.displayName);
    if (item.pinned) object.insert(QStringLiteral("pinned"), *item.pinned);
    if (item.applicationID) object.insert(QStringLiteral("applicationID"), *item.applicationID);
    if (item.fileDeviceID) object.insert(QStringLiteral("fileDeviceID"), *item.fileDeviceID);
    if (item.localLocations) {
        QJsonObject locations;
        for (auto it = item.localLocations->begin(); it != item.localLocations->end(); ++it) {
            locations.insert(it.key(), it.value());
        }
        object.insert(QStringLiteral("localLocations"), locations);
    }
    if (item.drawerID) object.insert(QStringLiteral("drawerID"), *item.drawerID);
    return object;
}

PocketItem decodeItem(const QJsonObject& object, const QString& path) {
    const JsonObjectReader reader(object, path);
    PocketItem item;
    item.id = decodeUuid(reader.string(QStringLiteral("id")), reader.pathOf(QStringLiteral("id")));
    const auto kind = kindFromRawValue(reader.string(QStringLiteral("kind")));
    if (!kind) throw JsonDecodeError(reader.pathOf(QStringLiteral("kind")) + QStringLiteral(": unknown kind"));
    item.kind = *kind;
    item.value = reader.string(QStringLiteral("value"));
    item.displayName = reader.optionalString(QStringLiteral("displayName"));
    item.pinned = reader.optionalBoolean(QStringLiteral("pinned"));
    item.applicationID = reader.optionalString(QStringLiteral("applicationID"));
    item.fileDeviceID = reader.optionalString(QStringLiteral("fileDeviceID"));
    if (const auto locations = reader.optionalObject(QStringLiteral("localLocations"))) {
        item.localLocations = decodeLocations(*locations, reader.pathOf(QStringLiteral("localLocations")));
    }
    item.addedAt = decodeDate(reader.number(QStringLiteral("addedAt")), reader.pathOf(QStringLiteral("addedAt")));
    item.drawerID = reader.optionalString(QStringLiteral("drawerID"));
    return item;
}

QJsonObject encodeDrawer(const PocketDrawer& drawer) {
    return {{QStringLiteral("id"), drawer.id}, {QStringLiteral("name"), drawer.name}};
}

PocketDrawer decodeDrawer(const QJsonObject& object, const QString& path) {
    const JsonObjectReader reader(object, path);
    return {reader.string(QStringLiteral("id")), reader.string(QStringLiteral("name"))};
}

QJsonObject encodeSnapshot(const PocketSnapshot& snapshot) {
    QJsonArray drawers;
    for (const PocketDrawer& drawer : snapshot.drawers) drawers.append(encodeDrawer(drawer));
    QJsonArray items;
    for (const PocketItem& item : snapshot.items) items.append(encodeItem(item));
    QJsonObject object{{QStringLiteral("version"), snapshot.version},
                       {QStringLiteral("drawers"), drawers},
                       {QStringLiteral("items"), items}};
    if (snapshot.importedShortcutIDs) {
        QJsonArray ids;
        for (const QUuid& id : *snapshot.importedShortcutIDs) ids.append(core::uuidText(id));
        object.insert(QStringLiteral("importedShortcutIDs"), ids);
    }
    if (snapshot.importedFolderNames) {
        object.insert(QStringLiteral("importedFolderNames"), QJsonArray::fromStringList(*snapshot.importedFolderNames));
    }
    if (snapshot.selectedFolder) object.insert(QStringLiteral("selectedFolder"), *snapshot.selectedFolder);
    if (snapshot.selectedSurface) object.insert(QStringLiteral("selectedSurface"), *snapshot.selectedSurface);
    return object;
}

PocketSnapshot decodeSnapshot(const QJsonObject& object) {
    const JsonObjectReader reader(object);
    PocketSnapshot snapshot;
    snapshot.version = reader.int64(QStringLiteral("version"));
    const QJsonArray drawers = reader.array(QStringLiteral("drawers"));
    for (qsizetype i = 0; i < drawers.size(); ++i) {
        const QString path = QStringLiteral("drawers[%1]").arg(i);
        snapshot.drawers.append(decodeDrawer(requireObject(drawers.at(i), path), path));
    }
    snapshot.items = decodeItems(reader.array(QStringLiteral("items")), QStringLiteral("items"));
    if (const auto ids = reader.optionalStringList(QStringLiteral("importedShortcutIDs"))) {
        QList<QUuid> uuids;
        for (const QString& id : *ids) uuids.append(decodeUuid(id, QStringLiteral("importedShortcutIDs")));
        snapshot.importedShortcutIDs = uuids;
    }
    snapshot.importedFolderNames = reader.optionalStringList(QStringLiteral("importedFolderNames"));
    snapshot.selectedFolder = reader.optionalString(QStringLiteral("selectedFolder"));
    snapshot.selectedSurface = reader.optionalString(QStringLiteral("selectedSurface"));
    return snapshot;
}

QByteArray snapshotBytes(const PocketSnapshot& snapshot) {
    return QJsonDocument(encodeSnapshot(snapshot)).toJson(QJsonDocument::Compact);
}

PocketSnapshot snapshotFromBytes(const QByteArray& bytes) {
    return decodeSnapshot(core::requireObject(core::parseJsonStrict(bytes)));
}

QList<PocketItem> itemListFromBytes(const QByteArray& bytes) {
    const QJsonDocument document = core::parseJsonStrict(bytes);
    if (!document.isArray()) throw JsonDecodeError(QStringLiteral("expected an array of items"));
    return decodeItems(document.array(), QString());
}

}  // namespace tavlo::pocket
