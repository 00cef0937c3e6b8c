#include "core/FoldedScan.h"

#include <QHash>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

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

// Writes folded units, and when asked where each came from, in place: the
// string grows in steps and is cut to what was written when done.
template <bool withOrigins>
class FoldedOutput {
public:
    FoldedOutput(QString& folded, QList<qsizetype>* origins)
        : folded_(folded), origins_(origins), size_(folded.size()), capacity_(folded.size()) {}
    ~FoldedOutput() {
        folded_.resize(size_);
        if constexpr (withOrigins) origins_->resize(size_);
    }
    FoldedOutput(const FoldedOutput&) = delete;
    FoldedOutput& operator=(const FoldedOutput&) = delete;

    qsizetype size() const { return size_; }
    void truncate(qsizetype size) { size_ = size; }

    void put(char16_t unit, qsizetype origin) {
        if (size_ == capacity_) grow(1);
        units_[size_] = unit;
        if constexpr (withOrigins) originData_[size_] = origin;
        ++size_;
    }

    void put(const char16_t* units, qsizetype count, qsizetype origin) {
        if (size_ + count > capacity_) grow(count);
        std::copy(units, units + count, units_ + size_);
        if constexpr (withOrigins) std::fill(originData_ + size_, originData_ + size_ + count, origin);
        size_ += count;
    }

private:
    void grow(qsizetype more) {
        capacity_ = std::max({size_ + more, 2 * size_, qsizetype(256)});
        folded_.resize(capacity_);
        units_ = reinterpret_cast<char16_t*>(folded_.data());
        if constexpr (withOrigins) {
            origins_->resize(capacity_);
            originData_ = origins_->data();
        }
    }

    QString& folded_;
    QList<qsizetype>* origins_;
    qsizetype size_;
    qsizetype capacity_;
    char16_t* units_ = nullptr;
    qsizetype* originData_ = nullptr;
};

// Where a part of a scan's window was folded from: its first unit's place in
// the window and the text place its folding began at, a piece's start.
struct PartStart {
    qsizetype offset;
    qsizetype place;
};

// The text place where the part of the window holding the unit at `offset` began.
qsizetype placeOf(const QList<PartStart>& starts, qsizetype offset) {
    const auto after = std::upper_bound(starts.cbegin(), starts.cend(), offset,
                                        [](qsizetype value, const PartStart& start) { return value < start.offset; });
    return std::prev(after)->place;
}

// Folds `text` from `from` a piece at a time into one window, reused, that
// keeps the last `overlap` units of what was folded before, and hands `look`
// each window with where its new units begin and where its parts were folded
// from; stops once `look` answers true or the text ends.
template <typename Look>
void scanFolded(const QString& text, qsizetype from, qsizetype pieceLength, qsizetype overlap,
                QList<qsizetype>* origins, Look&& look) {
    PieceFolder folder(text, from);
    QString window;
    window.reserve(pieceLength + overlap + 256);
    QList<PartStart> starts;
    qsizetype fresh = 0;
    for (qsizetype place = folder.place(); folder.next(pieceLength, window, origins); place = folder.place()) {
        starts.append({fresh, place});
        if (look(window, fresh, std::as_const(starts))) return;
        const qsizetype dropped = window.size() - std::min(window.size(), overlap);
        window.remove(0, dropped);
        if (origins) origins->remove(0, dropped);
        for (PartStart& start : starts) start.offset -= dropped;
        while (starts.size() > 1 && starts.at(1).offset <= 0) starts.removeFirst();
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
    if (origins) {
        foldPieces<true>(wanted, folded, origins);
    } else {
        foldPieces<false>(wanted, folded, nullptr);
    }
    return true;
}

template <bool withOrigins>
void PieceFolder::foldPieces(qsizetype wanted, QString& folded, QList<qsizetype>* origins) {
    const AsciiFolds& ascii = asciiFolds();
    CharacterFolds& characters = characterFolds();
    FoldedOutput<withOrigins> output(folded, origins);
    const auto* const units = reinterpret_cast<const char16_t*>(text_.utf16());
    const qsizetype end = text_.size();
    // Where the word being folded began, in the text and in what was folded.
    qsizetype wordStart = place_;
    qsizetype wordOutput = output.size();
    while (place_ < end) {
        const char16_t unit = units[place_];
        if (unit < 0x80) {
            // ASCII folds alone, through a table.
            output.put(ascii.folded[unit], place_);
            ++place_;
            if (!ascii.endsPiece[unit]) continue;
            if (output.size() >= wanted) return;
            wordStart = place_;
            wordOutput = output.size();
            continue;
        }
        const qsizetype start = place_++;
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && place_ < end && QChar::isLowSurrogate(units[place_]))
            c = QChar::surrogateToUcs4(unit, units[place_++]);
        const CharacterFold& folding = characters.of(c);
        if (folding.kind == CharacterFold::Kind::alone) {
            output.put(folding.units.data(), folding.length, start);
            continue;
        }
        // A character whose fold depends on its neighbours: the whole word up to
        // the next character that ends a piece is folded at once, each of its
        // folded units coming from the word's start.
        qsizetype wordEnd = place_;
        while (wordEnd < end && !(units[wordEnd] < 0x80 && ascii.endsPiece[units[wordEnd]])) ++wordEnd;
        output.truncate(wordOutput);
        const QString word = fold(text_.mid(wordStart, wordEnd - wordStart));
        output.put(reinterpret_cast<const char16_t*>(word.utf16()), word.size(), wordStart);
        place_ = wordEnd;
    }
}

FoldedScan::FoldedScan(QStringList needles, qsizetype pieceLength)
    : needles_(std::move(needles)), pieceLength_(pieceLength) {
    for (const QString& needle : needles_) longestNeedle_ = std::max(longestNeedle_, needle.size());
}

QList<bool> FoldedScan::found(const QString& text) const {
    QList<bool> held;
    for (const qsizetype place : firstPlaces(text)) held.append(place >= 0);
    return held;
}

QList<qsizetype> FoldedScan::firstPlaces(const QString& text) const {
    QList<qsizetype> places(needles_.size(), -1);
    qsizetype missing = 0;
    for (qsizetype index = 0; index < needles_.size(); ++index) {
        if (needles_.at(index).isEmpty()) {
            places[index] = 0;
        } else {
            ++missing;
        }
    }
    if (missing == 0) return places;
    scanFolded(text, 0, pieceLength_, longestNeedle_ - 1, nullptr,
               [&](const QString& window, qsizetype fresh, const QList<PartStart>& starts) {
                   for (qsizetype index = 0; index < needles_.size(); ++index) {
                       if (places.at(index) >= 0) continue;
                       const QString& needle = needles_.at(index);
                       const qsizetype at = window.indexOf(needle, firstNewStart(fresh, needle));
                       if (at < 0) continue;
                       places[index] = placeOf(starts, at);
                       --missing;
                   }
                   return missing == 0;
               });
    return places;
}

qsizetype FoldedScan::indexOf(const QString& text, const QString& needle, qsizetype pieceLength) {
    return indexOfFrom(text, needle, 0, pieceLength);
}

qsizetype FoldedScan::indexOfFrom(const QString& text, const QString& needle, qsizetype from, qsizetype pieceLength) {
    if (needle.isEmpty()) return from;
    qsizetype origin = -1;
    QList<qsizetype> origins;
    scanFolded(text, from, pieceLength, needle.size() - 1, &origins,
               [&](const QString& window, qsizetype fresh, const QList<PartStart>&) {
                   const qsizetype at = window.indexOf(needle, firstNewStart(fresh, needle));
                   if (at >= 0) origin = origins.at(at);
                   return at >= 0;
               });
    return origin;
}

}  // namespace tavlo::core
