#include "launcher/MenuSearch.h"

#include <QHash>

#include <algorithm>

#include "core/Text.h"
#include "platform/FilePaths.h"

namespace tavlo::launcher::MenuSearch {
namespace {

// Texts that differ only in their Unicode composition are the same name.
QString canonical(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

std::optional<QString> resolvedPathOf(const Item& item, const Resolver& resolve) {
    if (item.type != item_types::kApp || !item.value) return std::nullopt;
    const auto url = resolve(*item.value);
    if (!url) return std::nullopt;
    return canonical(platform::resolvedPath(url->toLocalFile()));
}

}  // namespace

QList<Item> results(const QString& query, const QList<Item>& savedItems, const QList<Item>& installed,
                    const Resolver& resolve) {
    if (query.trimmed().isEmpty()) return savedItems;
    return Index(savedItems, installed, resolve).results(query);
}

Index::Index(QList<Item> savedItems, const QList<Item>& installed, const Resolver& resolve)
    : m_savedItems(std::move(savedItems)) {
    QHash<QString, const Item*> installedByPath;
    // Walked backwards so that of two entries with one path, the first lends its names.
    for (auto it = installed.crbegin(); it != installed.crend(); ++it) {
        if (it->value) installedByPath.insert(canonical(*it->value), &*it);
    }

    QHash<QString, int> pathIds;
    m_entries.reserve(m_savedItems.size() + installed.size());
    for (const Item& saved : m_savedItems) {
        const auto path = resolvedPathOf(saved, resolve);
        const Item* application = path ? installedByPath.value(*path) : nullptr;
        if (!application) {
            add(saved, path, pathIds, saved.type != item_types::kSeparator);
            continue;
        }
        Item enriched = saved;
        QStringList aliases{application->name};
        aliases << application->searchAliases.value_or(QStringList());
        enriched.searchAliases = aliases;
        const QString name = canonical(saved.name);
        const bool defaultName = name == canonical(application->name) ||
                                 std::any_of(aliases.cbegin() + 1, aliases.cend(),
                                             [&name](const QString& alias) { return canonical(alias) == name; });
        if (defaultName) enriched.name = application->name;
        add(std::move(enriched), path, pathIds, true);
    }
    m_savedCount = m_entries.size();
    for (const Item& application : installed) {
        add(application, canonical(application.value.value_or(QString())), pathIds, true);
    }
    m_pathCount = int(pathIds.size());
    m_nameStarts.push_back(m_foldedNames.size());
}

void Index::add(Item item, const std::optional<QString>& pathKey, QHash<QString, int>& pathIds, bool searchable) {
    if (searchable) {
        const auto addName = [this](const QString& name) {
            m_nameStarts.push_back(m_foldedNames.size());
            m_nameEntries.push_back(m_entries.size());
            const QString folded = core::fold(name);
            for (const QChar unit : folded) ++m_unitCounts[unit.unicode()];
            m_foldedNames += folded;
        };
        addName(item.name);
        for (const QString& alias : item.searchAliases.value_or(QStringList())) addName(alias);
    }
    m_searchable.push_back(searchable);
    m_entryEnds.push_back(m_foldedNames.size());
    int pathId = -1;
    if (pathKey) {
        auto known = pathIds.constFind(*pathKey);
        if (known == pathIds.cend()) known = pathIds.insert(*pathKey, int(pathIds.size()));
        pathId = *known;
    }
    m_pathIds.push_back(pathId);
    m_entries.append(std::move(item));
}

std::vector<bool> Index::matchingEntries(const QString& foldedQuery) const {
    // Every name, even an empty one, contains the empty text.
    if (foldedQuery.isEmpty()) return m_searchable;
    std::vector<bool> matched(m_entries.size(), false);
    // The query's rarest unit is looked for first (a vectorised scan), and the
    // whole query compared only where it stands.
    qsizetype anchor = 0;
    for (qsizetype unit = 1; unit < foldedQuery.size(); ++unit) {
        if (m_unitCounts.value(foldedQuery[unit].unicode()) < m_unitCounts.value(foldedQuery[anchor].unicode()))
            anchor = unit;
    }
    if (!m_unitCounts.contains(foldedQuery[anchor].unicode())) return matched;
    const QStringView names(m_foldedNames);
    const qsizetype length = foldedQuery.size();
    qsizetype from = 0;
    for (qsizetype hit; (hit = names.indexOf(foldedQuery[anchor], from + anchor)) >= 0;) {
        const qsizetype at = hit - anchor;
        if (at + length > names.size()) break;
        if (names.sliced(at, length) != foldedQuery) {
            from = at + 1;
            continue;
        }
        const auto name = std::upper_bound(m_nameStarts.cbegin(), m_nameStarts.cend(), at) - m_nameStarts.cbegin() - 1;
        if (at + length > m_nameStarts[name + 1]) {
            // Across the end of a name: no match.
            from = at + 1;
            continue;
        }
        const qsizetype entry = m_nameEntries[name];
        matched[entry] = true;
        from = m_entryEnds[entry];
    }
    return matched;
}

QList<Item> Index::results(const QString& query) const {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) return m_savedItems;
    const std::vector<bool> matched = matchingEntries(core::fold(trimmed));

    QList<Item> found;
    found.reserve(std::count(matched.cbegin(), matched.cend(), true));
    std::vector<bool> savedPaths(m_pathCount, false);
    for (qsizetype entry = 0; entry < m_savedCount; ++entry) {
        if (!matched[entry]) continue;
        found.append(m_entries[entry]);
        if (m_pathIds[entry] >= 0) savedPaths[m_pathIds[entry]] = true;
    }
    for (qsizetype entry = m_savedCount; entry < m_entries.size(); ++entry) {
        if (matched[entry] && !savedPaths[m_pathIds[entry]]) found.append(m_entries[entry]);
    }
    return found;
}

}  // namespace tavlo::launcher::MenuSearch
