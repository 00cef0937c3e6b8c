#include "launcher/MenuSearch.h"

#include <QHash>
#include <QSet>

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
    m_installed.reserve(installed.size());
    for (const Item& application : installed) {
        m_installed.append(entryFor(application, canonical(application.value.value_or(QString()))));
    }
    // Walked backwards so that of two entries with one path, the first lends its names.
    for (auto it = installed.crbegin(); it != installed.crend(); ++it) {
        if (it->value) installedByPath.insert(canonical(*it->value), &*it);
    }

    m_saved.reserve(m_savedItems.size());
    for (const Item& saved : m_savedItems) {
        const auto path = resolvedPathOf(saved, resolve);
        const Item* application = path ? installedByPath.value(*path) : nullptr;
        if (!application) {
            m_saved.append(entryFor(saved, path));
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
        m_saved.append(entryFor(std::move(enriched), path));
    }
}

Index::Entry Index::entryFor(Item item, std::optional<QString> pathKey) {
    QStringList terms{core::fold(item.name)};
    for (const QString& alias : item.searchAliases.value_or(QStringList())) terms.append(core::fold(alias));
    return {std::move(item), std::move(terms), std::move(pathKey)};
}

bool Index::matches(const Entry& entry, const QString& foldedQuery) {
    return std::any_of(entry.foldedTerms.cbegin(), entry.foldedTerms.cend(),
                       [&foldedQuery](const QString& term) { return term.contains(foldedQuery); });
}

QList<Item> Index::results(const QString& query) const {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) return m_savedItems;
    const QString folded = core::fold(trimmed);

    QList<Item> found;
    QSet<QString> savedPaths;
    for (const Entry& entry : m_saved) {
        if (entry.item.type == item_types::kSeparator || !matches(entry, folded)) continue;
        found.append(entry.item);
        if (entry.pathKey) savedPaths.insert(*entry.pathKey);
    }
    for (const Entry& entry : m_installed) {
        if (matches(entry, folded) && !savedPaths.contains(*entry.pathKey)) {
            found.append(entry.item);
        }
    }
    return found;
}

}  // namespace tavlo::launcher::MenuSearch
