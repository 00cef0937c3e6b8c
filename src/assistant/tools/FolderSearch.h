#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "assistant/AssistantTools.h"
#include "assistant/tools/ZiboFileSearch.h"
#include "core/Cancellation.h"

namespace tavlo::assistant {

// The folder search as the assistant's tools use it: the ranked file search
// over the chosen folders, worded for the model with a fresh id for every
// listed file; the tools' date arguments; and the rule that only files inside
// a chosen folder may be read or opened. Callable from the run loop and
// directly (the realtime conversation); main thread only.
class FolderSearch {
public:
    static constexpr double kDeadlineSeconds = 4;

    FolderSearch() = delete;

    // Searches `folders` on a worker thread. With no folders the text asks for
    // one; an empty query with `listRootsWhenEmpty` names the folders instead.
    // Cancelling stops the search at its next check and keeps what it found.
    static QCoro::Task<AssistantTools::SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                                            std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                                            QStringList folders,
                                                            core::CancellationToken cancellation = {});
    // The model's text for a search output.
    static AssistantTools::SearchResult describe(const ZiboFileSearch::Output& output);

    // An ISO 8601 date-time (or the other forms a schedule accepts), else a
    // "yyyy-MM-dd" day as its local midnight; nothing for anything else.
    static std::optional<QDateTime> searchDate(const std::optional<QString>& text);

    // True when the path, symbolic links resolved, lies below one of `folders`
    // (themselves resolved paths). A path that does not exist never passes.
    static bool isAllowed(const QString& path, const QStringList& folders);
};

}  // namespace tavlo::assistant
