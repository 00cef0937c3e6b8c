#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

#include "launcher/Item.h"

// The launcher search: a filter over the saved entries (first, in stored
// order) and the installed applications that are not saved (after, in
// catalogue order). Matching ignores case and diacritics with Turkish rules.
// A saved application entry also answers to the names the catalogue knows
// its application by.
namespace tavlo::launcher::MenuSearch {

// Turns an application entry's value into its desktop entry's location.
using Resolver = std::function<std::optional<QUrl>(const QString& value)>;

QList<Item> results(const QString& query, const QList<Item>& savedItems, const QList<Item>& installed,
                    const Resolver& resolve);

// The same search with the per-list work (resolving saved applications,
// lending them catalogue names, folding every term) done once, for a list
// that asks many queries of unchanged inputs. Build a new one whenever the
// saved entries or the catalogue change.
class Index {
public:
    Index(QList<Item> savedItems, const QList<Item>& installed, const Resolver& resolve);
    QList<Item> results(const QString& query) const;

private:
    void add(Item item, const std::optional<QString>& pathKey, QHash<QString, int>& pathIds, bool searchable);
    // Which entries one of whose folded names contains `foldedQuery`.
    std::vector<bool> matchingEntries(const QString& foldedQuery) const;

    QList<Item> m_savedItems;
    // The saved entries, enriched, then the installed applications.
    QList<Item> m_entries;
    qsizetype m_savedCount = 0;
    // Per entry, the number of its path (saved: the resolved path of an
    // application entry; installed: the value), or -1.
    std::vector<int> m_pathIds;
    int m_pathCount = 0;
    // Every searchable name of every entry, folded once, end to end; a
    // query scans it whole, and a match counts only within one name.
    QString m_foldedNames;
    // Where each name starts in m_foldedNames, with its end as the last element.
    std::vector<qsizetype> m_nameStarts;
    // The entry each name belongs to.
    std::vector<qsizetype> m_nameEntries;
    // Where the names of each entry end: a scan goes on from there once the entry matched.
    std::vector<qsizetype> m_entryEnds;
    // How often each UTF-16 unit occurs in m_foldedNames.
    QHash<char16_t, qsizetype> m_unitCounts;
    // Saved separators have no names and never match.
    std::vector<bool> m_searchable;
};

}  // namespace tavlo::launcher::MenuSearch
