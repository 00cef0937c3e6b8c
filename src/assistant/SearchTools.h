#pragma once

#include "assistant/AssistantTools.h"

namespace tavlo::assistant {

// The searches of the assistant's tool set: the folder and drawer searches
// (FolderSearch, ZiboDrawerSearch over the shared drawer store). SystemTools
// adds the mail search, named folders, browsers and speech, and DesktopTools
// capture, window reading, element actions, computer steps and the screen glow.
class SearchTools : public AssistantTools {
public:
    QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                     std::optional<QDateTime> to, bool listRootsWhenEmpty, QStringList folders,
                                     core::CancellationToken cancellation) override;
    std::optional<QDateTime> searchDate(const std::optional<QString>& text) const override;
    QString drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                         const std::optional<QDateTime>& to) override;
};

}  // namespace tavlo::assistant
