#include "pocket/PocketCoding.h"

#include <QJsonDocument>

#include <charconv>
#include <cstdio>
#include <vector>

#include "core/Dates.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"

namespace tavlo::pocket {
namespace {

using namespace Qt::StringLiterals;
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

// Writes compact JSON straight into bytes: the drawer file is written on
// every change, and building a QJsonDocument of thousands of items first
// costs several times as much.
class CompactJson {
public:
    QByteArray take() { return std::move(out_); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(const char* name) {
        separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        afterKey_ = true;
    }
    // A key that is data (a machine identifier), escaped like any string.
    void key(const QString& name) {
        string(name);
        out_ += ':';
        afterKey_ = true;
    }
    void string(const QString& text) {
        separate();
        out_ += '"';
        for (const char c : text.toUtf8()) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    void number(double value) {
        separate();
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, written.ptr - digits);
    }
    void integer(qint64 value) {
        separate();
        out_ += QByteArray::number(value);
    }
    void boolean(bool value) {
        separate();
        out_ += value ? "true" : "false";
    }
    void value(const QJsonValue& value) {
        separate();
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        out_ += QByteArrayView(wrapped).sliced(1, wrapped.size() - 2);
    }
    void members(const QJsonObject& object) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            key(it.key());
            value(it.value());
        }
    }

private:
    void open(char bracket) {
        separate();
        out_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        out_ += bracket;
        first_.pop_back();
    }
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }

    QByteArray out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

void writeOptional(CompactJson& json, const char* key, const std::optional<QString>& value) {
    if (!value) return;
    json.key(key);
    json.string(*value);
}

void writeItem(CompactJson& json, const PocketItem& item) {
    json.beginObject();
    json.key("id");
    json.string(core::uuidText(item.id));
    json.key("kind");
    json.string(kindRawValue(item.kind));
    json.key("value");
    json.string(item.value);
    writeOptional(json, "displayName", item.displayName);
    if (item.pinned) {
        json.key("pinned");
        json.boolean(*item.pinned);
    }
    writeOptional(json, "applicationID", item.applicationID);
    writeOptional(json, "fileDeviceID", item.fileDeviceID);
    if (item.localLocations) {
        json.key("localLocations");
        json.beginObject();
        for (auto it = item.localLocations->cbegin(); it != item.localLocations->cend(); ++it) {
            json.key(it.key());
            json.string(it.value());
        }
        json.endObject();
    }
    json.key("addedAt");
    json.number(core::secondsSinceReferenceDate(item.addedAt));
    writeOptional(json, "drawerID", item.drawerID);
    json.members(item.unknownMembers);
    json.endObject();
}

QMap<QString, QString> decodeLocations(const QJsonObject& object, const QString& path, OptionalMembers& optional) {
    QMap<QString, QString> locations;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            locations.insert(it.key(), it.value().toString());
        else
            optional.drop(JsonDecodeError(member(path, it.key()) + QStringLiteral(": expected string")));
    }
    return locations;
}

// The members of `object` other than `known`.
QJsonObject unknownMembers(const QJsonObject& object, std::initializer_list<QLatin1StringView> known) {
    QJsonObject unknown = object;
    for (const QLatin1StringView name : known) unknown.remove(name);
    return unknown;
}

QJsonObject requireObject(const QJsonValue& value, const QString& path) {
    if (!value.isObject()) throw JsonDecodeError(path + QStringLiteral(": expected object"));
    return value.toObject();
}

QList<PocketItem> decodeItems(const QJsonArray& array, const QString& path) {
    QList<PocketItem> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        // The item's path is spelled out only for the message of a failure.
        try {
            if (!value.isObject()) throw JsonDecodeError(QStringLiteral("expected object"));
            items.append(decodeItem(value.toObject()));
        } catch (const JsonDecodeError& failure) {
            throw JsonDecodeError(QStringLiteral("%1[%2].%3").arg(path).arg(i).arg(failure.message()));
        }
    }
    return items;
}

std::optional<QList<QUuid>> decodeShortcutIDs(const JsonObjectReader& reader) {
    const auto ids = reader.optionalStringList(QStringLiteral("importedShortcutIDs"));
    if (!ids) return std::nullopt;
    QList<QUuid> uuids;
    for (const QString& id : *ids) uuids.append(decodeUuid(id, QStringLiteral("importedShortcutIDs")));
    return uuids;
}

}  // namespace

void OptionalMembers::drop(const JsonDecodeError& failure) {
    if (!lenient_) throw failure;
    dropped_ = true;
}

PocketItem decodeItem(const QJsonObject& object, const QString& path) {
    OptionalMembers strict = OptionalMembers::strict();
    return decodeItem(object, path, strict);
}

PocketItem decodeItem(const QJsonObject& object, const QString& path, OptionalMembers& optional) {
    const JsonObjectReader reader(object, path);
    PocketItem item;
    const QString id = reader.string(QStringLiteral("id"));
    const auto uuid = core::parseUuid(id);
    if (!uuid) throw JsonDecodeError(reader.pathOf(QStringLiteral("id")) + QStringLiteral(": expected a UUID"));
    item.id = *uuid;
    const auto kind = kindFromRawValue(reader.string(QStringLiteral("kind")));
    if (!kind) throw JsonDecodeError(reader.pathOf(QStringLiteral("kind")) + QStringLiteral(": unknown kind"));
    item.kind = *kind;
    item.value = reader.string(QStringLiteral("value"));
    item.addedAt = core::dateFromSecondsSinceReferenceDate(reader.number(QStringLiteral("addedAt")));
    if (!item.addedAt.isValid()) {
        throw JsonDecodeError(reader.pathOf(QStringLiteral("addedAt")) + QStringLiteral(": expected a time point"));
    }
    const auto optionalString = [&](const char* key) {
        return optional.read([&] { return reader.optionalString(QString::fromLatin1(key)); });
    };
    item.displayName = optionalString("displayName");
    item.pinned = optional.read([&] { return reader.optionalBoolean(QStringLiteral("pinned")); });
    item.applicationID = optionalString("applicationID");
    item.fileDeviceID = optionalString("fileDeviceID");
    if (const auto locations = optional.read([&] { return reader.optionalObject(QStringLiteral("localLocations")); })) {
        item.localLocations = decodeLocations(*locations, reader.pathOf(QStringLiteral("localLocations")), optional);
    }
    item.drawerID = optionalString("drawerID");
    item.unknownMembers =
        unknownMembers(object, {"id"_L1, "kind"_L1, "value"_L1, "displayName"_L1, "pinned"_L1, "applicationID"_L1,
                                "fileDeviceID"_L1, "localLocations"_L1, "addedAt"_L1, "drawerID"_L1});
    return item;
}

PocketDrawer decodeDrawer(const QJsonObject& object, const QString& path) {
    const JsonObjectReader reader(object, path);
    return {reader.string(QStringLiteral("id")), reader.string(QStringLiteral("name")),
            unknownMembers(object, {"id"_L1, "name"_L1})};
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
    OptionalMembers strict = OptionalMembers::strict();
    decodeSnapshotChoices(object, snapshot, strict);
    return snapshot;
}

void decodeSnapshotChoices(const QJsonObject& object, PocketSnapshot& snapshot, OptionalMembers& optional) {
    const JsonObjectReader reader(object);
    const auto optionalString = [&](const char* key) {
        return optional.read([&] { return reader.optionalString(QString::fromLatin1(key)); });
    };
    snapshot.importedShortcutIDs = optional.read([&] { return decodeShortcutIDs(reader); });
    snapshot.importedFolderNames =
        optional.read([&] { return reader.optionalStringList(QStringLiteral("importedFolderNames")); });
    snapshot.selectedFolder = optionalString("selectedFolder");
    snapshot.selectedSurface = optionalString("selectedSurface");
    snapshot.removedFilePaths =
        optional.read([&] { return reader.optionalStringList(QStringLiteral("removedFilePaths")); });
    snapshot.unknownMembers = unknownMembers(
        object, {"version"_L1, "drawers"_L1, "items"_L1, "importedShortcutIDs"_L1, "importedFolderNames"_L1,
                 "selectedFolder"_L1, "selectedSurface"_L1, "removedFilePaths"_L1});
}

QByteArray itemBytes(const PocketItem& item) {
    CompactJson json;
    writeItem(json, item);
    return json.take();
}

QByteArray snapshotBytes(const PocketSnapshot& snapshot) {
    CompactJson json;
    json.beginObject();
    json.key("version");
    json.integer(snapshot.version);
    json.key("drawers");
    json.beginArray();
    for (const PocketDrawer& drawer : snapshot.drawers) {
        json.beginObject();
        json.key("id");
        json.string(drawer.id);
        json.key("name");
        json.string(drawer.name);
        json.members(drawer.unknownMembers);
        json.endObject();
    }
    json.endArray();
    json.key("items");
    json.beginArray();
    for (const PocketItem& item : snapshot.items) writeItem(json, item);
    json.endArray();
    if (snapshot.importedShortcutIDs) {
        json.key("importedShortcutIDs");
        json.beginArray();
        for (const QUuid& id : *snapshot.importedShortcutIDs) json.string(core::uuidText(id));
        json.endArray();
    }
    if (snapshot.importedFolderNames) {
        json.key("importedFolderNames");
        json.beginArray();
        for (const QString& name : *snapshot.importedFolderNames) json.string(name);
        json.endArray();
    }
    writeOptional(json, "selectedFolder", snapshot.selectedFolder);
    writeOptional(json, "selectedSurface", snapshot.selectedSurface);
    if (snapshot.removedFilePaths && !snapshot.removedFilePaths->isEmpty()) {
        json.key("removedFilePaths");
        json.beginArray();
        for (const QString& path : *snapshot.removedFilePaths) json.string(path);
        json.endArray();
    }
    json.members(snapshot.unknownMembers);
    json.endObject();
    return json.take();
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
