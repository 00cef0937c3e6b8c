#pragma once

#include <QJsonDocument>
#include <QString>

#include "core/AtomicFile.h"

namespace tavlo::core {

struct JsonFileRead {
    enum class State {
        Missing,     // nothing at the path
        Unreadable,  // there, but could not be read (permissions, a folder, an I/O error)
        Damaged,     // read, but not a JSON object or array
        Loaded,
    };
    // Why an Unreadable file could not be read, in a form the user can be told.
    enum class Obstacle {
        None,
        Folder,        // a folder stands at the path
        NotPermitted,  // the user may not read the file
        ReadFailed,    // opening or reading failed otherwise
    };
    State state = State::Missing;
    QJsonDocument document;
    QString error;    // why the file is Unreadable or Damaged
    QByteArray text;  // what a Damaged file holds, for whatever can still be read from it
    Obstacle obstacle = Obstacle::None;
};

JsonFileRead readJsonFile(const QString& path);

// A JSON file that is preserved when it cannot be decoded. After load() found
// the file damaged or unreadable, or the caller reported with markDamaged()
// that it could not decode the content, write() refuses until the caller
// either moves the file aside or accepts replacing it.
class PreservingJsonFile {
public:
    explicit PreservingJsonFile(QString path, FilePrivacy privacy = FilePrivacy::Default);

    const QString& path() const { return m_path; }

    // Also removes the temporaries that writers killed while saving left behind.
    JsonFileRead load();
    void markDamaged(const QString& reason);

    // True while a file on disk is being protected from write().
    bool isPreserving() const { return !m_preservedReason.isEmpty(); }
    const QString& preservedReason() const { return m_preservedReason; }

    FileResult moveDamagedAside(const QString& backupPath);
    void acceptOverwrite();

    FileResult write(const QJsonDocument& document, QJsonDocument::JsonFormat format = QJsonDocument::Indented);

private:
    QString m_path;
    FilePrivacy m_privacy;
    QString m_preservedReason;
};

}  // namespace tavlo::core
