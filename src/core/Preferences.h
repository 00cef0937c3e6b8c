#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

#include "core/JsonFile.h"

namespace tavlo::core {

// The user's preferences: a typed key-value store kept in one JSON file. Every
// value keeps the type it was stored with, so "absent", false and a value of
// another type stay distinct. Each change is written through to disk at once,
// so nothing is lost when the program quits.
//
// Reads are safe from any thread; writes belong to the main thread.
class Preferences : public QObject {
    Q_OBJECT

public:
    using Value = std::variant<bool, qint64, double, QString, QStringList, QJsonObject, QJsonArray, QByteArray>;

    // $XDG_CONFIG_HOME/tavlo/preferences.json
    static Preferences& shared();
    static QString sharedFilePath();

    // A store over any file. A file that cannot be decoded is moved aside to
    // "<file>.damaged" (or ".damaged.N"): the values that fail (a wrong type,
    // or text that is no longer JSON) are dropped and logged, and the others
    // are kept and saved at once.
    explicit Preferences(QString filePath, QObject* parent = nullptr);
    // A store that never touches the disk.
    static std::unique_ptr<Preferences> inMemory();

    bool contains(const QString& key) const;
    // Each reader gives nullopt when the key is absent or holds another type.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    // Integers read as reals too.
    std::optional<double> real(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QStringList> stringList(const QString& key) const;
    // A stored JSON object or array.
    std::optional<QJsonValue> json(const QString& key) const;
    std::optional<QByteArray> bytes(const QString& key) const;

    // Each change is kept only when the file takes it: a write that fails (a
    // full or read-only disk) leaves the value as stored, reports false and
    // sets saveError() until a later write succeeds.
    bool set(const QString& key, bool value);
    bool set(const QString& key, qint64 value);
    bool set(const QString& key, int value);
    // Infinity and NaN have no JSON form; they are refused with a warning.
    bool set(const QString& key, double value);
    bool set(const QString& key, const QString& value);
    bool set(const QString& key, const char* utf8);
    bool set(const QString& key, const QStringList& value);
    bool set(const QString& key, const QJsonObject& value);
    bool set(const QString& key, const QJsonArray& value);
    bool set(const QString& key, const QByteArray& value);
    bool remove(const QString& key);

    // What the user is told about a file that did not read whole: that settings
    // were lost and where the damaged file is kept, or, of a file that could
    // not be read at all, which file and why; nullopt when the file read whole
    // or was missing. The text is made when asked, in the interface
    // language of that moment: the process's preferences are read while that
    // language is being chosen, so no text can be made while they load.
    std::optional<QString> readReport() const;

    // Why the last write failed; nullopt once a write succeeded.
    std::optional<QString> saveError() const;

signals:
    // Only when a value really changed (including its type), was added or was removed.
    void changed(const QString& key);
    // A change of the key was not kept because the file could not take it;
    // whoever showed the change shows the stored value again.
    void notSaved(const QString& key);
    // Writes began to fail, or one succeeded again.
    void saveErrorChanged();

private:
    Preferences();
    void load();
    // Keeps the values of `document` that decode; false when some did not.
    bool keepDecodable(const QJsonDocument& document);
    bool store(const QString& key, std::optional<Value> value);
    void setSaveError(std::optional<QString> error);
    template <typename T>
    std::optional<T> read(const QString& key) const;

    // Taken before m_stateMutex by writers, so files land in the order of the changes.
    QMutex m_fileMutex;
    mutable QMutex m_stateMutex;
    QMap<QString, Value> m_values;
    std::optional<PreservingJsonFile> m_file;
    std::optional<QString> m_saveError;
    // What load() found of a file that did not read whole.
    struct DamagedRead {
        bool keptSome = false;
        // Where the damaged file was moved; nullopt when it stayed in place.
        std::optional<QString> copy;
    };
    std::optional<DamagedRead> m_damagedRead;
    // Why load() could not read the file at all; it is kept as it is.
    std::optional<JsonFileRead::Obstacle> m_unreadable;
};

}  // namespace tavlo::core
