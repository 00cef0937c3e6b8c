#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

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
    struct Entry {
        Item item;
        QStringList foldedTerms;
        // Saved: the resolved path of an application entry. Installed: the value.
        std::optional<QString> pathKey;
    };
    static Entry entryFor(Item item, std::optional<QString> pathKey);
    static bool matches(const Entry& entry, const QString& foldedQuery);

    QList<Item> m_savedItems;
    QList<Entry> m_saved;
    QList<Entry> m_installed;
};

}  // namespace tavlo::launcher::MenuSearch
