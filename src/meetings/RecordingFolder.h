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

// A folder's record as its file gives it back.
struct ReadRecord {
    // Nothing when there is no record, or when nothing of it reads.
    std::optional<RecordingRecord> record;
    // The file is there but does not read whole (cut short, not JSON, not
    // readable to us): `record` holds the members that still read, the others
    // at their defaults, its sounds taken as heard as without a record.
    bool damaged = false;
};

// Replaces the folder's record in one step; private to the user.
core::FileResult saveRecordingRecord(const QString& folder, const RecordingRecord& record);
ReadRecord loadRecordingRecord(const QString& folder);

// Removes the folder with all it holds; logs it when the folder stays.
void removeRecordingFolder(const QString& folder);

// This user's recording folders in `directories`, the newest first.
QStringList recordingFolders(const QStringList& directories);

}  // namespace tavlo::meetings
