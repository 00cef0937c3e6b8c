#include "meetings/RecordingFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/Logging.h"
#include "core/StrictJson.h"

namespace tavlo::meetings {
namespace {

const QString kRecordFile = QStringLiteral("recording.json");

}  // namespace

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

QStringList recordingFolders(const QString& temporaryDirectory) {
    QFileInfoList found = QDir(temporaryDirectory)
                              .entryInfoList({kRecordingFolderPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    // Another user's folders in a shared temporary directory are none of ours.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const QFileInfo& folder) { return folder.ownerId() != ::geteuid(); }),
                found.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& folder : found) paths.append(folder.absoluteFilePath());
    return paths;
}

}  // namespace tavlo::meetings
