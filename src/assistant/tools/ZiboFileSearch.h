#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"

namespace tavlo::assistant {

// What a file search polls besides its own bounds.
struct FileSearchControl {
    core::CancellationToken cancellation;
    // The system clock when null; read from the search's own threads at once.
    const core::Clock* clock = nullptr;
};

// Searches the folders the user chose for the assistant for files that fit a
// free-text query: names and (for text and PDF files) contents, ranked
// together. Bounded by a deadline on the monotonic clock, by the entries it
// walks and by the contents it reads, so that a huge home ends in time. It
// blocks the calling thread, keeps no state and never fails; run it off the
// main thread.
class ZiboFileSearch {
public:
    static constexpr int kDefaultMaxEntries = 2000;
    static constexpr int kDefaultMaxContentCandidates = 24;
    static constexpr int kMaxMatches = 20;

    struct Match {
        QString path;     // symbolic links resolved
        QString snippet;  // the text around the first matched word; empty for name matches
        int score = 0;
        std::optional<QDateTime> date;  // modified, else created, else none
    };
    struct Output {
        QList<Match> matches;    // ranked, at most kMaxMatches
        int visited = 0;         // folder entries examined
        int contentChecked = 0;  // files whose text was read
        bool limited = false;    // a bound or a cancellation left work undone
    };

    ZiboFileSearch() = delete;

    // Turkish lowering, diacritics folded away, and ı→i.
    static QString normalized(const QString& text);
    // The normalised words of at least two characters that are not filler words.
    static QStringList queryTokens(const QString& query);

    // `kind` filters by type ("image", "file", …; "all" and unknown kinds let
    // everything through); dates keep [from, to). `deadline` is in seconds
    // from the call, at least 0.1.
    static Output search(const QStringList& roots, const QString& query, const QString& kind,
                         const std::optional<QDateTime>& from, const std::optional<QDateTime>& to, double deadline,
                         int maxEntries = kDefaultMaxEntries, int maxContentCandidates = kDefaultMaxContentCandidates,
                         const FileSearchControl& control = {});
};

}  // namespace tavlo::assistant
