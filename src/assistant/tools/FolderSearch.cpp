#include "assistant/tools/FolderSearch.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QtConcurrent>
#include <algorithm>

#include "agenda/MokuSchedule.h"
#include "assistant/tools/ToolText.h"
#include "core/Uuid.h"

namespace tavlo::assistant {
namespace {

QString summary(const ZiboFileSearch::Output& output) {
    return QStringLiteral("Bounded search: %1 entries, %2 file contents, at most 20 ranked results")
               .arg(QString::number(output.visited), QString::number(output.contentChecked)) +
           (output.limited ? QStringLiteral("; candidate limits applied. Treat these results as final for this "
                                            "request; do not repeat the same search automatically.")
                           : QStringLiteral("."));
}

// Outside the coroutine: GCC 12 destroys a lambda's copies of coroutine
// parameters twice when the lambda is built inside a co_await expression.
QFuture<ZiboFileSearch::Output> startSearch(const QStringList& folders, const QString& query, const QString& kind,
                                            const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                                            const core::CancellationToken& cancellation) {
    return QtConcurrent::run([=] {
        return ZiboFileSearch::search(folders, query, kind, from, to, FolderSearch::kDeadlineSeconds,
                                      ZiboFileSearch::kDefaultMaxEntries, ZiboFileSearch::kDefaultMaxContentCandidates,
                                      {cancellation, nullptr});
    });
}

}  // namespace

QCoro::Task<AssistantTools::SearchResult> FolderSearch::search(QString query, QString kind,
                                                               std::optional<QDateTime> from,
                                                               std::optional<QDateTime> to, bool listRootsWhenEmpty,
                                                               QStringList folders,
                                                               core::CancellationToken cancellation) {
    if (folders.isEmpty()) {
        co_return AssistantTools::SearchResult{
            QStringLiteral("No search folders. Ask user to add a folder with 'Dosya arama klasörü ekle' in the chat "
                           "attachment menu."),
            {}};
    }
    if (query.isEmpty() && listRootsWhenEmpty) {
        QStringList names;
        for (const QString& folder : folders) names.append(QFileInfo(folder).fileName());
        co_return AssistantTools::SearchResult{QStringLiteral("Search folders: ") + names.join(QStringLiteral(", ")),
                                               {}};
    }
    QFuture<ZiboFileSearch::Output> pending = startSearch(folders, query, kind, from, to, cancellation);
    co_return describe(co_await pending);
}

AssistantTools::SearchResult FolderSearch::describe(const ZiboFileSearch::Output& output) {
    AssistantTools::SearchResult result;
    QStringList lines;
    for (const ZiboFileSearch::Match& match : output.matches) {
        const QString id = core::newUuidText();
        result.files.insert(id, match.path);
        lines.append(QStringLiteral("id: ") + id + QStringLiteral(", name: ") + QFileInfo(match.path).fileName() +
                     QStringLiteral(", modified: ") +
                     (match.date ? shortLocalDate(*match.date) : QStringLiteral("unknown")) +
                     QStringLiteral(", excerpt: ") + match.snippet);
    }
    result.text = lines.isEmpty()
                      ? QStringLiteral("No matching files in the bounded configured-folder search. ") + summary(output)
                      : lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + summary(output);
    return result;
}

std::optional<QDateTime> FolderSearch::searchDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    if (auto moment = agenda::MokuSchedule::date(*text)) return moment;
    const QDate day = QLocale::c().toDate(*text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return std::nullopt;
    return day.startOfDay(QTimeZone::systemTimeZone());
}

bool FolderSearch::isAllowed(const QString& path, const QStringList& folders) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // A path that does not resolve, or an empty folder entry, would make the
    // prefix test meaningless.
    if (resolved.isEmpty()) return false;
    return std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
        return !folder.isEmpty() && resolved.startsWith(folder + QLatin1Char('/'));
    });
}

}  // namespace tavlo::assistant
