#include "meetings/RecordingFolder.h"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/JsonSalvage.h"
#include "core/Logging.h"
#include "core/StrictJson.h"

namespace tavlo::meetings {

core::FileResult saveRecordingRecord(const QString& folder, const RecordingRecord& record) {
    const QJsonObject object{
        {QStringLiteral("title"), record.title},
        {QStringLiteral("manualNotes"), record.manualNotes},
        {QStringLiteral("requestID"), record.requestID},
        {QStringLiteral("applicationSound"), record.applicationSound},
        {QStringLiteral("microphoneSound"), record.microphoneSound},
    };
    return core::writeFileAtomically(QDir(folder).filePath(kRecordFile), QJsonDocument(object).toJson(),
                                     core::FilePrivacy::Private);
}

namespace {

// What still reads of a record that does not read whole: each member of the
// right type, the rest at its default.
std::optional<RecordingRecord> salvagedRecord(const QByteArray& bytes) {
    const QJsonObject members = core::readableMembers(bytes);
    const auto text = [&](const QString& key) { return members.value(key).toString(); };
    const auto heard = [&](const QString& key) { return members.value(key).toBool(true); };
    RecordingRecord record{text(QStringLiteral("title")), text(QStringLiteral("manualNotes")),
                           text(QStringLiteral("requestID")), heard(QStringLiteral("applicationSound")),
                           heard(QStringLiteral("microphoneSound"))};
    if (record.title.isEmpty() && record.manualNotes.isEmpty() && record.requestID.isEmpty()) return std::nullopt;
    return record;
}

}  // namespace

ReadRecord loadRecordingRecord(const QString& folder) {
    QFile file(QDir(folder).filePath(kRecordFile));
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "meeting record in" << folder << "cannot be opened:" << file.errorString();
        return {std::nullopt, true};
    }
    const QByteArray bytes = file.readAll();
    try {
        const core::JsonObjectReader reader(core::requireObject(core::parseJsonStrict(bytes)));
        return {RecordingRecord{reader.string(QStringLiteral("title")), reader.string(QStringLiteral("manualNotes")),
                                reader.string(QStringLiteral("requestID")),
                                reader.boolean(QStringLiteral("applicationSound")),
                                reader.boolean(QStringLiteral("microphoneSound"))},
                false};
    } catch (const core::JsonDecodeError& error) {
        qCWarning(lcApp) << "meeting record in" << folder << "does not read whole:" << error.message();
        return {salvagedRecord(bytes), true};
    }
}

void removeRecordingFolder(const QString& folder) {
    if (!QDir(folder).removeRecursively())
        qCWarning(lcApp) << "meeting folder" << folder << "could not be removed whole";
}

QStringList recordingFolders(const QStringList& directories) {
    QFileInfoList found;
    for (const QString& directory : directories) {
        // Names first: a shared temporary directory holds many entries, and only ours need their details read
        // (the program looks here at every start).
        QDirIterator entries(directory, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            if (!entries.fileName().startsWith(kRecordingFolderPrefix)) continue;
            const QFileInfo folder = entries.fileInfo();
            // Another user's folders in a shared temporary directory are none of ours.
            if (folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid()) found.append(folder);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& folder : found) paths.append(folder.absoluteFilePath());
    return paths;
}

}  // namespace tavlo::meetings
