#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"
#include "pocket/PocketMachine.h"

namespace tavlo::assistant {

// Searches what the user keeps in the file drawers and answers the model with
// one English line per item. Reads only its arguments; main thread, where the
// drawer store's lists live.
class ZiboDrawerSearch {
public:
    static constexpr int kMaxLines = 20;

    ZiboDrawerSearch() = delete;

    // The model's word for an item: "link", "note", "app", "image" or "file".
    static QString category(const pocket::PocketItem& item, const pocket::PocketMachine& machine);

    // Items holding every word of `query` (Turkish case, diacritics folded)
    // in their title, value, kind label or drawer name, of the `kind`
    // category ("all" for any), added in [from, to); pinned first, then newest.
    static QString results(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                           const std::optional<QDateTime>& to, const QList<pocket::PocketItem>& items,
                           const QList<pocket::PocketDrawer>& drawers, const pocket::PocketMachine& machine);
};

}  // namespace tavlo::assistant
