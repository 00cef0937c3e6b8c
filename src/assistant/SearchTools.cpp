#include "assistant/SearchTools.h"

#include "assistant/tools/FolderSearch.h"
#include "assistant/tools/ZiboDrawerSearch.h"
#include "pocket/PocketStore.h"

namespace tavlo::assistant {

QCoro::Task<AssistantTools::SearchResult> SearchTools::search(QString query, QString kind,
                                                              std::optional<QDateTime> from,
                                                              std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                                              QStringList folders,
                                                              core::CancellationToken cancellation) {
    return FolderSearch::search(std::move(query), std::move(kind), std::move(from), std::move(to), listRootsWhenEmpty,
                                std::move(folders), std::move(cancellation));
}

std::optional<QDateTime> SearchTools::searchDate(const std::optional<QString>& text) const {
    return FolderSearch::searchDate(text);
}

QString SearchTools::drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                                  const std::optional<QDateTime>& to) {
    const pocket::PocketStore& store = pocket::PocketStore::shared();
    return ZiboDrawerSearch::results(query, kind, from, to, store.items(), store.drawers(), store.machine());
}

}  // namespace tavlo::assistant
