#include "assistant/tools/ZiboDrawerSearch.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "assistant/tools/FileKinds.h"
#include "assistant/tools/ToolText.h"
#include "core/Text.h"

namespace tavlo::assistant {
namespace {

using pocket::PocketItem;

constexpr int kMaxDetailCharacters = 500;

// Unlike the file search, ı stays ı: "isik" does not find "ışık".
QString normalized(const QString& text) {
    return core::stripDiacritics(core::turkishLower(text));
}

QString drawerName(const PocketItem& item, const QHash<QString, QString>& names) {
    return names.value(item.drawer(), QStringLiteral("Gelenler"));
}

QString detail(const PocketItem& item, const std::optional<QString>& localPath) {
    switch (item.kind) {
        case PocketItem::Kind::Url:
            return core::graphemePrefix(item.value, kMaxDetailCharacters);
        case PocketItem::Kind::Text:
            return core::graphemePrefix(singleLine(item.value), kMaxDetailCharacters);
        case PocketItem::Kind::File:
            return localPath ? item.title() : QStringLiteral("This computer: unavailable");
    }
    return {};
}

}  // namespace

QString ZiboDrawerSearch::category(const PocketItem& item, const pocket::PocketMachine& machine) {
    switch (item.kind) {
        case PocketItem::Kind::Url:
            return QStringLiteral("link");
        case PocketItem::Kind::Text:
            return QStringLiteral("note");
        case PocketItem::Kind::File:
            break;
    }
    const QString path = machine.localPath(item).value_or(item.value);
    if (pocket::isApplicationPath(path)) return QStringLiteral("app");
    if (isImageExtension(QFileInfo(path).suffix().toLower())) return QStringLiteral("image");
    return QStringLiteral("file");
}

QString ZiboDrawerSearch::results(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                                  const std::optional<QDateTime>& to, const QList<PocketItem>& items,
                                  const QList<pocket::PocketDrawer>& drawers, const pocket::PocketMachine& machine) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = normalized(query).split(space, Qt::SkipEmptyParts);
    QHash<QString, QString> names;
    for (const pocket::PocketDrawer& drawer : drawers) names.insert(drawer.id, drawer.name);

    QList<PocketItem> kept;
    for (const PocketItem& item : items) {
        if (kind != u"all" && category(item, machine) != kind) continue;
        if (from && item.addedAt < *from) continue;
        if (to && item.addedAt >= *to) continue;
        const QString haystack =
            normalized(QStringList{item.title(), item.value, item.kindLabel(), drawerName(item, names)}.join(u' '));
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return haystack.contains(word); })) {
            continue;
        }
        kept.append(item);
    }
    if (kept.isEmpty()) return QStringLiteral("No matching drawer items.");

    std::stable_sort(kept.begin(), kept.end(), [](const PocketItem& a, const PocketItem& b) {
        if (a.isPinned() != b.isPinned()) return a.isPinned();
        return a.addedAt > b.addedAt;
    });
    QStringList lines;
    for (const PocketItem& item : kept.first(std::min<qsizetype>(kept.size(), kMaxLines))) {
        lines.append(QStringLiteral("type: ") + category(item, machine) + QStringLiteral(", title: ") + item.title() +
                     QStringLiteral(", folder: ") + drawerName(item, names) + QStringLiteral(", added: ") +
                     shortLocalDate(item.addedAt) + QStringLiteral(", detail: ") +
                     detail(item, machine.localPath(item)));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavlo::assistant
