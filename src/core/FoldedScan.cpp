#include "core/FoldedScan.h"

#include <QHash>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "core/Text.h"

namespace tavlo::core {
namespace {

// Σ lowers to final ς or to σ by the letters around it.
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr int kLongestCharacterFold = 3;

const UNormalizer2* normalizerOrThrow(const UNormalizer2* (*instance)(UErrorCode*), const char* what) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = instance(&status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    return normalizer;
}

const UNormalizer2* composition() {
    static const UNormalizer2* normalizer = normalizerOrThrow(unorm2_getNFCInstance, "unorm2_getNFCInstance");
    return normalizer;
}

const UNormalizer2* decomposition() {
    static const UNormalizer2* normalizer = normalizerOrThrow(unorm2_getNFDInstance, "unorm2_getNFDInstance");
    return normalizer;
}

// How ASCII folds, and which ASCII characters end a piece: those that are
// neither letters nor ignored between letters by case mapping (so that no case
// rule looks past them) and that neither change nor join a neighbour when
// decomposed or composed.
struct AsciiFolds {
    std::array<char16_t, 0x80> folded{};
    std::array<bool, 0x80> endsPiece{};

    AsciiFolds() {
        for (char16_t c = 0; c < 0x80; ++c) {
            // I lowers to ı, which folds back to i.
            folded[c] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
            endsPiece[c] = !u_hasBinaryProperty(c, UCHAR_CASED) && !u_hasBinaryProperty(c, UCHAR_CASE_IGNORABLE) &&
                           unorm2_isInert(composition(), c) && unorm2_isInert(decomposition(), c);
        }
    }
};

const AsciiFolds& asciiFolds() {
    static const AsciiFolds folds;
    return folds;
}

// How one character folds on its own. `alone` says that fold() of any text
// holding it gives, at its place, this same fold: no case rule reads its
// neighbours, nothing of it that stays after the marks are removed is itself a
// combining character, and it never composes with what comes before it.
struct CharacterFold {
    enum class Kind : quint8 { unknown, alone, withNeighbours };
    Kind kind = Kind::unknown;
    quint8 length = 0;
    std::array<char16_t, kLongestCharacterFold> units{};
};

// Whether what stays of `lowered` after decomposition and the removal of
// nonspacing marks begins with a character that never composes with the one
// before it, and holds no combining character that could be reordered.
bool keptPartStandsApart(const QString& lowered) {
    bool first = true;
    for (const char32_t c : lowered.toUcs4()) {
        UChar decomposed[32];
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = unorm2_getDecomposition(decomposition(), UChar32(c), decomposed, 32, &status);
        if (U_FAILURE(status)) return false;
        if (length < 0) {
            length = 0;
            U16_APPEND_UNSAFE(decomposed, length, UChar32(c));
        }
        for (int32_t index = 0; index < length;) {
            UChar32 part;
            U16_NEXT(decomposed, index, length, part);
            if (u_charType(part) == U_NON_SPACING_MARK) continue;
            if (u_getCombiningClass(part) != 0) return false;
            if (first && !unorm2_hasBoundaryBefore(composition(), part)) return false;
            first = false;
        }
    }
    return true;
}

CharacterFold classify(char32_t c) {
    CharacterFold result;
    result.kind = CharacterFold::Kind::withNeighbours;
    if (c == kCapitalSigma || QChar::isSurrogate(c)) return result;
    const QString alone = QString::fromUcs4(&c, 1);
    if (!keptPartStandsApart(turkishLower(alone))) return result;
    const QString folded = fold(alone);
    if (folded.size() > kLongestCharacterFold) return result;
    result.kind = CharacterFold::Kind::alone;
    result.length = quint8(folded.size());
    std::copy(folded.utf16(), folded.utf16() + folded.size(), result.units.begin());
    return result;
}

// The characters met so far on this thread, so that each is asked of ICU once:
// the common alphabets in a table, the rest in a bounded map.
class CharacterFolds {
public:
    const CharacterFold& of(char32_t c) {
        if (c < kTabled) {
            CharacterFold& entry = tabled_[c];
            if (entry.kind == CharacterFold::Kind::unknown) entry = classify(c);
            return entry;
        }
        auto found = others_.constFind(c);
        if (found == others_.constEnd()) {
            if (others_.size() >= kMostOthers) others_.clear();
            found = others_.insert(c, classify(c));
        }
        return *found;
    }

private:
    static constexpr char32_t kTabled = 0x800;
    static constexpr qsizetype kMostOthers = 8192;
    std::array<CharacterFold, kTabled> tabled_{};
    QHash<char32_t, CharacterFold> others_;
};

CharacterFolds& characterFolds() {
    thread_local CharacterFolds folds;
    return folds;
}

void appendOrigins(QList<qsizetype>* origins, qsizetype origin, qsizetype count) {
    if (origins) origins->insert(origins->size(), count, origin);
}

// Folds `text` a piece at a time into a window that keeps the last `overlap`
// units of what was folded before, and hands `look` each window with where its
// new units begin; stops once `look` answers true or the text ends.
template <typename Look>
void scanFolded(const QString& text, qsizetype pieceLength, qsizetype overlap, QList<qsizetype>* origins, Look&& look) {
    PieceFolder folder(text);
    QString window;
    qsizetype fresh = 0;
    while (folder.next(pieceLength, window, origins)) {
        if (look(window, fresh)) return;
        const qsizetype dropped = window.size() - std::min(window.size(), overlap);
        window.remove(0, dropped);
        if (origins) origins->remove(0, dropped);
        fresh = window.size();
    }
}

// Where a needle that begins in the units from `fresh` on, or ends there, can start.
qsizetype firstNewStart(qsizetype fresh, const QString& needle) {
    return std::max<qsizetype>(0, fresh - (needle.size() - 1));
}

}  // namespace

bool PieceFolder::next(qsizetype atLeast, QString& folded, QList<qsizetype>* origins) {
    if (place_ >= text_.size()) return false;
    const qsizetype wanted = folded.size() + std::max<qsizetype>(1, atLeast);
    while (place_ < text_.size() && folded.size() < wanted) foldWord(folded, origins);
    return true;
}

void PieceFolder::foldWord(QString& folded, QList<qsizetype>* origins) {
    const AsciiFolds& ascii = asciiFolds();
    CharacterFolds& characters = characterFolds();
    const qsizetype wordStart = place_;
    const qsizetype foldedStart = folded.size();
    bool foldsAlone = true;
    while (place_ < text_.size()) {
        const qsizetype start = place_;
        const char16_t unit = text_.at(place_++).unicode();
        if (unit < 0x80) {
            folded.append(QChar(ascii.folded[unit]));
            appendOrigins(origins, start, 1);
            if (ascii.endsPiece[unit]) return;
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && place_ < text_.size() && text_.at(place_).isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, text_.at(place_++).unicode());
        const CharacterFold& fold = characters.of(c);
        foldsAlone = fold.kind == CharacterFold::Kind::alone;
        if (!foldsAlone) break;
        folded.append(reinterpret_cast<const QChar*>(fold.units.data()), fold.length);
        appendOrigins(origins, start, fold.length);
    }
    if (foldsAlone) return;
    // A character whose fold depends on its neighbours: the whole word up to the
    // next character that ends a piece is folded at once, each of its folded
    // units coming from the word's start.
    qsizetype wordEnd = place_;
    while (wordEnd < text_.size() &&
           !(text_.at(wordEnd).unicode() < 0x80 && ascii.endsPiece[text_.at(wordEnd).unicode()]))
        ++wordEnd;
    folded.truncate(foldedStart);
    if (origins) origins->resize(foldedStart);
    const QString word = fold(text_.mid(wordStart, wordEnd - wordStart));
    folded.append(word);
    appendOrigins(origins, wordStart, word.size());
    place_ = wordEnd;
    if (place_ < text_.size()) {
        folded.append(QChar(ascii.folded[text_.at(place_).unicode()]));
        appendOrigins(origins, place_, 1);
        ++place_;
    }
}

FoldedScan::FoldedScan(QStringList needles, qsizetype pieceLength)
    : needles_(std::move(needles)), pieceLength_(pieceLength) {
    for (const QString& needle : needles_) longestNeedle_ = std::max(longestNeedle_, needle.size());
}

QList<bool> FoldedScan::found(const QString& text) const {
    QList<bool> held(needles_.size(), false);
    qsizetype missing = 0;
    for (qsizetype index = 0; index < needles_.size(); ++index) {
        held[index] = needles_.at(index).isEmpty();
        if (!held[index]) ++missing;
    }
    if (missing == 0) return held;
    scanFolded(text, pieceLength_, longestNeedle_ - 1, nullptr, [&](const QString& window, qsizetype fresh) {
        for (qsizetype index = 0; index < needles_.size(); ++index) {
            if (held[index]) continue;
            const QString& needle = needles_.at(index);
            if (window.indexOf(needle, firstNewStart(fresh, needle)) < 0) continue;
            held[index] = true;
            --missing;
        }
        return missing == 0;
    });
    return held;
}

qsizetype FoldedScan::indexOf(const QString& text, const QString& needle, qsizetype pieceLength) {
    if (needle.isEmpty()) return 0;
    qsizetype origin = -1;
    QList<qsizetype> origins;
    scanFolded(text, pieceLength, needle.size() - 1, &origins, [&](const QString& window, qsizetype fresh) {
        const qsizetype at = window.indexOf(needle, firstNewStart(fresh, needle));
        if (at >= 0) origin = origins.at(at);
        return at >= 0;
    });
    return origin;
}

}  // namespace tavlo::core
