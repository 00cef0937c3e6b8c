#include "assistant/PlaceholderTools.h"

#include "assistant/tools/FolderSearch.h"
#include "assistant/tools/ZiboDrawerSearch.h"
#include "core/Localization.h"
#include "pocket/PocketStore.h"
#include "server/AccountFailure.h"

namespace tavlo::assistant {

QCoro::Task<AssistantTools::SearchResult> PlaceholderTools::search(QString query, QString kind,
                                                                   std::optional<QDateTime> from,
                                                                   std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                                                   QStringList folders,
                                                                   core::CancellationToken cancellation) {
    return FolderSearch::search(std::move(query), std::move(kind), std::move(from), std::move(to), listRootsWhenEmpty,
                                std::move(folders), std::move(cancellation));
}

std::optional<QDateTime> PlaceholderTools::searchDate(const std::optional<QString>& text) const {
    return FolderSearch::searchDate(text);
}

QString PlaceholderTools::drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                                       const std::optional<QDateTime>& to) {
    const pocket::PocketStore& store = pocket::PocketStore::shared();
    return ZiboDrawerSearch::results(query, kind, from, to, store.items(), store.drawers(), store.machine());
}

QCoro::Task<> PlaceholderTools::openInBrowser(QUrl, Browser) {
    throw server::AccountFailure(core::localized("Tarayıcı açılamadı."));
    co_return;
}

}  // namespace tavlo::assistant
