#include "meetings/RecordingFolder.h"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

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

std::optional<RecordingRecord> loadRecordingRecord(const QString& folder) {
    QFile file(QDir(folder).filePath(kRecordFile));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        const core::JsonObjectReader reader(core::requireObject(core::parseJsonStrict(file.readAll())));
        return RecordingRecord{reader.string(QStringLiteral("title")), reader.string(QStringLiteral("manualNotes")),
                               reader.string(QStringLiteral("requestID")),
                               reader.boolean(QStringLiteral("applicationSound")),
                               reader.boolean(QStringLiteral("microphoneSound"))};
    } catch (const core::JsonDecodeError& error) {
        qCWarning(lcApp) << "meeting record in" << folder << "cannot be read:" << error.message();
        return std::nullopt;
    }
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
