#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace tavlo::pocket {

inline const QString kInboxDrawerID = QStringLiteral("inbox");

// One kept thing in a drawer: a file (folders and applications included), a
// web link or a short text.
struct PocketItem {
    enum class Kind { File, Url, Text };

    QUuid id;
    Kind kind = Kind::Text;
    // File: the absolute path as recorded on the machine named by fileDeviceID;
    // url: the absolute address; text: the text itself.
    QString value;
    std::optional<QString> displayName;
    std::optional<bool> pinned;
    // The desktop-file id when the file is an installed application; the item
    // then resolves through that id.
    std::optional<QString> applicationID;
    std::optional<QString> fileDeviceID;
    // Further paths of the same file: machine identifier to path on that machine.
    std::optional<QMap<QString, QString>> localLocations;
    QDateTime addedAt;
    std::optional<QString> drawerID;
    // Members this version does not know, as read, written back with the item.
    QJsonObject unknownMembers;

    friend bool operator==(const PocketItem&, const PocketItem&) = default;

    // A new item with a fresh id and every optional field absent.
    static PocketItem made(Kind kind, QString value, QDateTime addedAt);

    // The drawer that holds the item; an item without one is in the inbox.
    QString drawer() const { return drawerID.value_or(kInboxDrawerID); }
    bool isPinned() const { return pinned.value_or(false); }
    // "file:/tmp/rapor.pdf": two items with one key are the same thing.
    QString key() const;
    // What a row shows: the name, the file's name, the host or the first line, without direction marks, as the
    // name may come from the account or another program.
    QString title() const;
    QString kindLabel() const;
};

QString kindRawValue(PocketItem::Kind kind);
std::optional<PocketItem::Kind> kindFromRawValue(const QString& raw);

// An application on this desktop is its desktop entry file. Stored values
// are matched exactly; a path found on this machine may be matched in any case.
bool isApplicationPath(const QString& path, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

}  // namespace tavlo::pocket
