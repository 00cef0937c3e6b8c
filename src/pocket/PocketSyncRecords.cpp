#include "pocket/PocketSyncRecords.h"

#include "core/StrictJson.h"
#include "pocket/PocketCoding.h"

namespace tavlo::pocket {
namespace {

using core::JsonObjectReader;

// The snapshot is written by the drawer coder, which keeps time points exact;
// the few members around it are spliced in as text.
QByteArray jsonMember(const char* key, const QByteArray& json) {
    return QByteArray("\"") + key + "\":" + json;
}

QByteArray object(std::initializer_list<QByteArray> members) {
    QByteArray joined = "{";
    for (const QByteArray& entry : members) {
        if (joined.size() > 1) joined += ',';
        joined += entry;
    }
    return joined + '}';
}

JsonObjectReader readerOf(const QByteArray& bytes) {
    return JsonObjectReader(core::requireObject(core::parseJsonStrict(bytes)));
}

}  // namespace

QByteArray cacheBytes(const PocketCache& cache) {
    return object({jsonMember("snapshot", snapshotBytes(cache.snapshot)),
                   jsonMember("revision", QByteArray::number(cache.revision)),
                   jsonMember("pending", cache.pending ? "true" : "false")});
}

PocketCache cacheFromBytes(const QByteArray& bytes) {
    const JsonObjectReader reader = readerOf(bytes);
    PocketCache cache;
    cache.snapshot = decodeSnapshot(reader.object(QStringLiteral("snapshot")));
    cache.revision = reader.int64(QStringLiteral("revision"));
    cache.pending = reader.boolean(QStringLiteral("pending"));
    return cache;
}

QByteArray syncResponseBytes(const PocketSyncResponse& response) {
    if (!response.snapshot) return object({jsonMember("revision", QByteArray::number(response.revision))});
    return object({jsonMember("revision", QByteArray::number(response.revision)),
                   jsonMember("snapshot", snapshotBytes(*response.snapshot))});
}

PocketSyncResponse syncResponseFromBytes(const QByteArray& bytes) {
    const JsonObjectReader reader = readerOf(bytes);
    PocketSyncResponse response;
    response.revision = reader.int64(QStringLiteral("revision"));
    // The server counts revisions up from 0; a negative one is no revision it gave.
    if (response.revision < 0) {
        throw core::JsonDecodeError(QStringLiteral("revision: %1 is below 0").arg(response.revision));
    }
    if (const auto snapshot = reader.optionalObject(QStringLiteral("snapshot"))) {
        response.snapshot = decodeSnapshot(*snapshot);
    }
    return response;
}

QByteArray uploadBytes(qint64 revision, const PocketSnapshot& snapshot) {
    return object(
        {jsonMember("revision", QByteArray::number(revision)), jsonMember("snapshot", snapshotBytes(snapshot))});
}

QByteArray conflictBackupBytes(const PocketSnapshot& local, const PocketSyncResponse& remote) {
    return object({jsonMember("local", snapshotBytes(local)), jsonMember("remote", syncResponseBytes(remote))});
}

}  // namespace tavlo::pocket
