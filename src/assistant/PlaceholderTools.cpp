#include "assistant/PlaceholderTools.h"

#include <QDir>
#include <QStandardPaths>

#include "core/Localization.h"
#include "server/AccountFailure.h"

namespace tavlo::assistant {

QCoro::Task<AssistantTools::SearchResult> PlaceholderTools::search(QString, QString, std::optional<QDateTime>,
                                                                   std::optional<QDateTime>, bool,
                                                                   QStringList folders) {
    if (folders.isEmpty()) {
        co_return SearchResult{
            QStringLiteral("No search folders are configured. Ask the user to add one under Privacy settings."), {}};
    }
    co_return SearchResult{QStringLiteral("Folder search is not available in this version."), {}};
}

std::optional<QDateTime> PlaceholderTools::searchDate(const std::optional<QString>& text) const {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs); moment.isValid()) return moment;
    if (const QDate day = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd")); day.isValid()) {
        return day.startOfDay();
    }
    return std::nullopt;
}

QString PlaceholderTools::drawerSearch(const QString&, const QString&, const std::optional<QDateTime>&,
                                       const std::optional<QDateTime>&) {
    return QStringLiteral("No matching drawer items.");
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
