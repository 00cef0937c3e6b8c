#include "assistant/PlaceholderTools.h"

#include <QDir>
#include <QStandardPaths>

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

QCoro::Task<QString> PlaceholderTools::searchMail(QString) {
    co_return QStringLiteral("Mail search is not available on this computer.");
}

std::optional<QString> PlaceholderTools::namedFolder(const QString& word) const {
    static const QHash<QString, QStandardPaths::StandardLocation> locations{
        {QStringLiteral("downloads"), QStandardPaths::DownloadLocation},
        {QStringLiteral("desktop"), QStandardPaths::DesktopLocation},
        {QStringLiteral("documents"), QStandardPaths::DocumentsLocation},
        {QStringLiteral("pictures"), QStandardPaths::PicturesLocation},
        {QStringLiteral("movies"), QStandardPaths::MoviesLocation},
        {QStringLiteral("music"), QStandardPaths::MusicLocation},
    };
    if (word == u"home") return QDir::homePath();
    const auto found = locations.constFind(word);
    if (found == locations.cend()) return std::nullopt;
    const QString path = QStandardPaths::writableLocation(*found);
    if (path.isEmpty() || !QFileInfo(path).isDir()) return std::nullopt;
    return path;
}

QCoro::Task<> PlaceholderTools::openInBrowser(QUrl, Browser) {
    throw server::AccountFailure(core::localized("Tarayıcı açılamadı."));
    co_return;
}

}  // namespace tavlo::assistant
