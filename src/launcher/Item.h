#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace tavlo::launcher {

// The kinds of launcher entries. The kind is free text in the items file; an
// entry of another kind is kept and written back, but never opened or counted.
namespace item_types {
inline const QString kApp = QStringLiteral("app");
inline const QString kUrl = QStringLiteral("url");
inline const QString kFile = QStringLiteral("file");
inline const QString kSeparator = QStringLiteral("separator");
}  // namespace item_types

// The folder of every entry without a group of its own.
inline const QString kDefaultFolder = QStringLiteral("Genel");
// The views' pseudo-folder that shows every entry; never a folder name.
inline const QString kAllFoldersLabel = QStringLiteral("Tümü");

// Launch statistics, tied to the target and kind the entry had when it was
// last launched. A recorded launch replaces the whole value.
struct ItemUsage {
    QString target;
    QString type;
    qint64 count = 0;
    QDateTime lastOpened;

    friend bool operator==(const ItemUsage&, const ItemUsage&) = default;
};

// One launcher entry: an application, a web link, a file or folder, or a separator.
struct Item {
    QUuid id;
    QString name;
    QString type;
    // The target: an application value for "app", an address for "url", a path
    // (leading "~" for the home folder) for "file"; absent for separators.
    std::optional<QString> value;
    // Further names the search finds the entry by; never stored.
    std::optional<QStringList> searchAliases;
    std::optional<QString> icon;
    std::optional<QString> group;
    std::optional<ItemUsage> usage;

    Item() : id(QUuid::createUuid()) {}
    Item(QUuid id, QString name, QString type, std::optional<QString> value = std::nullopt,
         std::optional<QString> icon = std::nullopt);
    Item(QString name, QString type, std::optional<QString> value = std::nullopt,
         std::optional<QString> icon = std::nullopt);

    // The folder the entry belongs to: the trimmed group, or "Genel".
    QString groupName() const;
    // Launches of the current target and kind; edits to either start afresh.
    qint64 launchCount() const;
    std::optional<QDateTime> lastOpened() const;

    friend bool operator==(const Item&, const Item&) = default;

private:
    bool usageMatchesTarget() const;
};

}  // namespace tavlo::launcher
