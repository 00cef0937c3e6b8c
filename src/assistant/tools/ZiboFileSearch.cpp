#include "assistant/tools/ZiboFileSearch.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <future>

#include "assistant/tools/FileKinds.h"
#include "assistant/tools/FolderWalk.h"
#include "assistant/tools/PdfTexts.h"
#include "assistant/tools/SearchableText.h"
#include "assistant/tools/ToolText.h"
#include "core/FoldedScan.h"
#include "core/Text.h"

namespace tavlo::assistant {
namespace {

constexpr int kNameWeight = 8;
constexpr int kContentWeight = 2;
constexpr int kMaxPdfsRead = 4;
constexpr int kSnippetCharacters = 300;
constexpr double kShortestDeadline = 0.1;

// Filler words of Turkish search requests, already normalised.
const QSet<QString>& stopWords() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* word :
             {"ara",         "arar",        "arasin",        "arama",       "bir",        "bu",
              "bana",        "benim",       "bul",           "bulabilir",   "bulur",      "goster",
              "getir",       "misin",       "miyim",         "yaptigim",    "ettigim",    "olan",
              "ile",         "ilgili",      "gecen",         "ayinda",      "tarihli",    "icinde",
              "masaustu",    "masaustumde", "masaustundeki", "mac",         "macimde",    "macindeki",
              "dosya",       "dosyalar",    "dosyalari",     "dosyalarini", "dosyalarim", "dosyalarimda",
              "dosyami",     "dosyayi",     "klasor",        "klasorde",    "klasorler",  "klasorleri",
              "klasorlerde", "pdf"}) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

// The pieces between characters that are neither letters nor numbers.
QStringList words(const QString& normalized) {
    QStringList pieces;
    QString current;
    for (qsizetype index = 0; index < normalized.size();) {
        const qsizetype start = index;
        char32_t code = normalized.at(index).unicode();
        if (QChar::isHighSurrogate(code) && index + 1 < normalized.size() &&
            normalized.at(index + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(normalized.at(index), normalized.at(index + 1));
            ++index;
        }
        ++index;
        if (QChar::isLetterOrNumber(code)) {
            current.append(normalized.mid(start, index - start));
        } else if (!current.isEmpty()) {
            pieces.append(std::exchange(current, QString()));
        }
    }
    if (!current.isEmpty()) pieces.append(current);
    return pieces;
}

bool passesKind(const QString& kind, const QString& extension) {
    if (kind == u"image") return isImageExtension(extension);
    if (kind == u"file") return !isImageExtension(extension);
    if (kind == u"link" || kind == u"note" || kind == u"app") return false;
    return true;
}

qint64 modifiedMsecs(const struct stat& metadata) {
    return qint64(metadata.st_mtim.tv_sec) * 1000 + metadata.st_mtim.tv_nsec / 1'000'000;
}

// The search's dates as milliseconds since the epoch, converted once, so that
// no entry's time is ever turned into a date just to be compared.
struct MsecsRange {
    std::optional<qint64> from, to;

    MsecsRange(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end) {
        if (start) from = start->toMSecsSinceEpoch();
        if (end) to = end->toMSecsSinceEpoch();
    }
    bool contains(qint64 msecs) const { return (!from || msecs >= *from) && (!to || msecs < *to); }
};

QString suffixOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// A link's target with every link resolved, when it exists.
std::optional<QByteArray> resolvedTarget(const QByteArray& link) {
    char target[PATH_MAX];
    if (!realpath(link.constData(), target)) return std::nullopt;
    return QByteArray(target);
}

// Newer first; no date counts as the distant past.
bool newer(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!a) return false;
    if (!b) return true;
    return *a > *b;
}

int occurrences(const QStringList& tokens, const QString& normalizedText) {
    return int(std::count_if(tokens.cbegin(), tokens.cend(),
                             [&](const QString& token) { return normalizedText.contains(token); }));
}

struct Candidate {
    QString path;
    QString extension;
    std::optional<QDateTime> date;
};

// What reading a content candidate gave; unread when a bound or a cancel came first.
struct ContentOutcome {
    bool read = false;
    std::optional<ZiboFileSearch::Match> match;
};

// The state of one search call.
class Search {
public:
    Search(const QStringList& tokens, bool onlyPdf, const FileSearchControl& control, std::chrono::milliseconds end)
        : tokens_(tokens),
          onlyPdf_(onlyPdf),
          control_(control),
          clock_(control.clock ? *control.clock : core::systemClock()),
          end_(end) {}

    ZiboFileSearch::Output run(const QStringList& roots, const QString& kind, const std::optional<QDateTime>& from,
                               const std::optional<QDateTime>& to, int maxEntries, int maxContentCandidates) {
        const MsecsRange range(from, to);
        for (const QString& root : roots) {
            if (!walk(root, kind, range, maxEntries)) break;
        }
        readContents(maxContentCandidates);
        std::stable_sort(matches_.begin(), matches_.end(), [](const auto& a, const auto& b) {
            if (a.score != b.score) return a.score > b.score;
            return newer(a.date, b.date);
        });
        if (matches_.size() > ZiboFileSearch::kMaxMatches) matches_.resize(ZiboFileSearch::kMaxMatches);
        return {matches_, std::min(maxEntries, entries_), read_, limited_};
    }

private:
    bool expired() const { return clock_.uptime() >= end_; }
    bool mustStop() const { return control_.cancellation.isCancelled() || expired(); }

    // False when a bound stopped the walk, which then ends for every root.
    bool walk(const QString& root, const QString& kind, const MsecsRange& range, int maxEntries) {
        const QString resolved = QFileInfo(root).canonicalFilePath();
        if (resolved.isEmpty()) return true;
        const QByteArray prefix = QFile::encodeName(resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + '/');
        // Hidden entries are neither listed nor entered, and linked folders are
        // not followed, so every listed path below the resolved root is itself
        // resolved unless the entry is a link.
        return walkFolders(QFile::encodeName(resolved), [&](const WalkedEntry& entry) {
            if (mustStop() || ++entries_ > maxEntries) {
                limited_ = true;
                return false;
            }
            consider(entry, prefix, kind, range);
            return true;
        });
    }

    // Reads an entry's metadata only when a filter or the result needs it:
    // most entries of a home fail on their name alone.
    void consider(const WalkedEntry& entry, const QByteArray& prefix, const QString& kind, const MsecsRange& range) {
        if (entry.type == WalkedEntry::Type::File) {
            considerFile(entry.path(), QFile::decodeName(entry.name), kind, range,
                         [&](struct stat& metadata) { return entry.readMetadata(metadata); });
        } else if (entry.type == WalkedEntry::Type::Link) {
            const auto target = resolvedTarget(entry.path());
            if (!target || !target->startsWith(prefix)) return;
            const qsizetype slash = target->lastIndexOf('/');
            considerFile(*target, QFile::decodeName(target->mid(slash + 1)), kind, range,
                         [&](struct stat& metadata) { return stat(target->constData(), &metadata) == 0; });
        }
    }

    template <typename ReadMetadata>
    void considerFile(const QByteArray& path, const QString& fileName, const QString& kind, const MsecsRange& range,
                      ReadMetadata&& readMetadata) {
        const QString extension = suffixOf(fileName);
        if (onlyPdf_ && extension != u"pdf") return;
        if (!passesKind(kind, extension)) return;
        const int nameScore =
            tokens_.isEmpty() ? 0 : kNameWeight * occurrences(tokens_, ZiboFileSearch::normalized(fileName));
        const bool named = tokens_.isEmpty() || nameScore > 0;
        const bool readable = isTextExtension(extension) || extension == u"pdf";
        if (!named && !readable) return;

        struct stat metadata {};
        if (!readMetadata(metadata) || !S_ISREG(metadata.st_mode)) return;
        const qint64 modified = modifiedMsecs(metadata);
        if (!range.contains(modified)) return;
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(modified);
        if (!named) {
            if (metadata.st_size <= kMaxSearchableFileBytes)
                candidates_.append({QFile::decodeName(path), extension, date});
            return;
        }
        matches_.append({QFile::decodeName(path), QString(), nameScore, date});
    }

    void readContents(int maxContentCandidates) {
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) { return newer(a.date, b.date); });
        const int places = std::max<int>(0, ZiboFileSearch::kMaxMatches - int(matches_.size()));
        const int budget = std::min<int>(maxContentCandidates, places);
        QList<const Candidate*> chosen;
        QStringList pdfPaths;
        // A PDF past those read leaves its place to the next candidate.
        for (qsizetype index = 0; index < candidates_.size() && chosen.size() < budget; ++index) {
            const Candidate& candidate = candidates_.at(index);
            if (candidate.extension == u"pdf") {
                if (pdfPaths.size() == kMaxPdfsRead) {
                    limited_ = true;
                    continue;
                }
                pdfPaths.append(candidate.path);
            }
            chosen.append(&candidate);
        }
        // One start of the PDF program reads every PDF on a thread of its own,
        // while this one reads and judges the text files: the program's start
        // and its pages are most of what a search waits for. The outcomes are
        // then taken in the candidates' order, as if read one after another.
        std::future<QList<std::optional<QString>>> pdfReading;
        if (!pdfPaths.isEmpty()) {
            pdfReading = std::async(std::launch::async, [this, &pdfPaths] {
                return readPdfTexts(pdfPaths, end_, clock_, control_.cancellation);
            });
        }
        QList<ContentOutcome> outcomes(chosen.size());
        for (qsizetype index = 0; index < chosen.size(); ++index) {
            if (chosen.at(index)->extension != u"pdf" && !mustStop())
                outcomes[index] = judge(*chosen.at(index), textFileContent(chosen.at(index)->path));
        }
        if (pdfReading.valid()) {
            // A PDF the program never reached stays unread.
            const QList<std::optional<QString>> pdfTexts = pdfReading.get();
            qsizetype pdfIndex = 0;
            for (qsizetype index = 0; index < chosen.size(); ++index) {
                if (chosen.at(index)->extension != u"pdf") continue;
                if (const std::optional<QString>& text = pdfTexts.at(pdfIndex++))
                    outcomes[index] = judge(*chosen.at(index), *text);
            }
        }
        for (ContentOutcome& outcome : outcomes) {
            if (!outcome.read) {
                limited_ = true;
                continue;
            }
            ++read_;
            if (outcome.match) matches_.append(std::move(*outcome.match));
        }
        // A stop that came during a read cut that read short.
        if (read_ < int(candidates_.size()) || mustStop()) limited_ = true;
    }

    // A read candidate's match, when its text holds a token.
    ContentOutcome judge(const Candidate& candidate, const QString& text) const {
        const QList<qsizetype> places = contentScan_.firstPlaces(text);
        const auto held = [](qsizetype place) { return place >= 0; };
        const int score = kContentWeight * int(std::count_if(places.cbegin(), places.cend(), held));
        if (score == 0) return {true, std::nullopt};
        const qsizetype first = std::find_if(places.cbegin(), places.cend(), held) - places.cbegin();
        return {true, ZiboFileSearch::Match{candidate.path, snippet(text, tokens_.at(first), places.at(first)), score,
                                            candidate.date}};
    }

    // Only the text around the token's first place is folded again, to tell where it begins.
    static QString snippet(const QString& text, const QString& firstHeldToken, qsizetype near) {
        const qsizetype start = foldedIndexOf(text, firstHeldToken, near);
        if (start < 0) return {};
        return singleLine(core::graphemePrefix(text.mid(start), kSnippetCharacters));
    }

    const QStringList& tokens_;
    // The tokens looked for in a text without folding more of it than it takes to find them.
    const core::FoldedScan contentScan_{tokens_};
    const bool onlyPdf_;
    const FileSearchControl& control_;
    const core::Clock& clock_;
    const std::chrono::milliseconds end_;
    int entries_ = 0;
    int read_ = 0;
    bool limited_ = false;
    QList<ZiboFileSearch::Match> matches_;
    QList<Candidate> candidates_;
};

}  // namespace

QString ZiboFileSearch::normalized(const QString& text) {
    return core::fold(text);
}

QStringList ZiboFileSearch::queryTokens(const QString& query) {
    QStringList tokens = words(normalized(query));
    tokens.removeIf([](const QString& word) { return core::graphemeCount(word) < 2 || stopWords().contains(word); });
    return tokens;
}

ZiboFileSearch::Output ZiboFileSearch::search(const QStringList& roots, const QString& query, const QString& kind,
                                              const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                                              double deadline, int maxEntries, int maxContentCandidates,
                                              const FileSearchControl& control) {
    const QStringList tokens = queryTokens(query);
    const bool onlyPdf = words(normalized(query)).contains(QStringLiteral("pdf"));
    const core::Clock& clock = control.clock ? *control.clock : core::systemClock();
    const auto budget = std::chrono::duration<double>(std::max(deadline, kShortestDeadline));
    const auto end = clock.uptime() + std::chrono::duration_cast<std::chrono::milliseconds>(budget);
    if (roots.isEmpty()) return {};
    return Search(tokens, onlyPdf, control, end)
        .run(roots, kind, from, to, std::max(0, maxEntries), std::max(0, maxContentCandidates));
}

}  // namespace tavlo::assistant
