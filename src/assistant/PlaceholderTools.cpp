#include "assistant/PlaceholderTools.h"

#include "core/Localization.h"
#include "server/AccountFailure.h"

namespace tavlo::assistant {

QCoro::Task<AssistantTools::Capture> PlaceholderTools::capture() {
    throw server::AccountFailure(core::localized("Pencere görüntüsü bu sürümde henüz alınamıyor."));
    co_return Capture{};
}

QCoro::Task<QString> PlaceholderTools::readUI(int) {
    co_return QStringLiteral("Reading other windows is not available in this version.");
}

QCoro::Task<QString> PlaceholderTools::uiAction(int, QString, QString, bool, QString) {
    co_return QStringLiteral("Operating other windows is not available in this version.");
}

QCoro::Task<> PlaceholderTools::execute(QList<ZiboComputerAction>) {
    throw server::AccountFailure(core::localized("Bilgisayarda işlem yapma bu sürümde henüz yok."));
    co_return;
}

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

QCoro::Task<> PlaceholderTools::openInBrowser(QUrl, Browser) {
    throw server::AccountFailure(core::localized("Tarayıcı açılamadı."));
    co_return;
}

}  // namespace tavlo::assistant
