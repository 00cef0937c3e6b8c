#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/AtomicFile.h"

namespace tavlo::meetings {

// What a recording's folder keeps of it beside the audio, so that a later
// start can still turn a recording into its note when the program ended
// before it was finished: killed, crashed or quit while recording.
struct RecordingRecord {
    QString title;
    QString manualNotes;
    QString requestID;
    bool applicationSound = false;
    bool microphoneSound = false;

    bool operator==(const RecordingRecord&) const = default;
};

inline const QString kRecordingFolderPrefix = QStringLiteral("zibo-meeting-");
inline const QString kApplicationAudioFile = QStringLiteral("meeting.m4a");
inline const QString kMicrophoneAudioFile = QStringLiteral("microphone.m4a");
inline const QString kRecordFile = QStringLiteral("recording.json");

// Replaces the folder's record in one step; private to the user.
core::FileResult saveRecordingRecord(const QString& folder, const RecordingRecord& record);
// Nothing when the record is missing or cannot be read.
std::optional<RecordingRecord> loadRecordingRecord(const QString& folder);

// This user's recording folders in `directories`, the newest first.
QStringList recordingFolders(const QStringList& directories);

}  // namespace tavlo::meetings
