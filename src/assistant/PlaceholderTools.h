#pragma once

#include "assistant/AssistantTools.h"
#include "assistant/AssistantTrace.h"

namespace tavlo::assistant {

// The assistant tools whose own work has not landed yet: the system's default
// browser opens pages. The folder and drawer searches are the real ones
// (FolderSearch, ZiboDrawerSearch over the shared drawer store); SystemTools
// adds the mail search, named folders, browser choice and speech, and
// DesktopTools capture, window reading, element actions, computer steps and
// the screen glow.
class PlaceholderTools : public AssistantTools {
public:
    QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                     std::optional<QDateTime> to, bool listRootsWhenEmpty, QStringList folders,
                                     core::CancellationToken cancellation) override;
    std::optional<QDateTime> searchDate(const std::optional<QString>& text) const override;
    QString drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                         const std::optional<QDateTime>& to) override;
    QCoro::Task<> openInBrowser(QUrl url, Browser browser) override;
};

// No development trace is written.
class PlaceholderTrace : public AssistantTrace {
public:
    void note(const QString&, const QJsonObject&) override {}
};

}  // namespace tavlo::assistant
