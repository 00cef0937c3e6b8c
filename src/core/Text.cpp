#include "core/Text.h"

#include <QLocale>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tavlo::core {
namespace {

constexpr char32_t kDotlessI = 0x0131;

const UChar* icuChars(const QString& text) {
    return reinterpret_cast<const UChar*>(text.constData());
}
UChar* icuChars(QString& text) {
    return reinterpret_cast<UChar*>(text.data());
}

void throwOnIcuFailure(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0x7f) return false;
    }
    return true;
}

// Runs an ICU function of the u_strToLower shape, growing the output once when
// the first guess at its length is too small (case mapping can lengthen text).
template <typename Mapping>
QString mapWithIcu(const QString& text, Mapping mapping, const char* what) {
    if (text.isEmpty()) return text;
    QString result(text.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = mapping(icuChars(result), int32_t(result.size()), icuChars(text), int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.resize(length);
        status = U_ZERO_ERROR;
        length = mapping(icuChars(result), int32_t(result.size()), icuChars(text), int32_t(text.size()), &status);
    }
    throwOnIcuFailure(status, what);
    result.resize(length);
    return result;
}

QString normalize(const QString& text, const UNormalizer2* normalizer) {
    return mapWithIcu(
        text,
        [normalizer](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
            return unorm2_normalize(normalizer, src, length, dest, capacity, status);
        },
        "unorm2_normalize");
}

const UNormalizer2* nfd() {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFDInstance(&status);
    throwOnIcuFailure(status, "unorm2_getNFDInstance");
    return normalizer;
}

const UNormalizer2* nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFCInstance(&status);
    throwOnIcuFailure(status, "unorm2_getNFCInstance");
    return normalizer;
}

using IcuCaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

QString inTurkishCase(const QString& text, IcuCaseMapping mapping, const char* what) {
    return mapWithIcu(
        text,
        [mapping](UChar* dest, int32_t capacity, const UChar* src, int32_t length, UErrorCode* status) {
            return mapping(dest, capacity, src, length, "tr", status);
        },
        what);
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// Opening a break iterator loads rule data, so each thread keeps one and only
// points it at new text.
UBreakIterator* characterBreaks(const QString& text) {
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        throwOnIcuFailure(status, "ubrk_open");
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(opened);
    }();
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator.get(), icuChars(text), int32_t(text.size()), &status);
    throwOnIcuFailure(status, "ubrk_setText");
    ubrk_first(iterator.get());
    return iterator.get();
}

// Removes nonspacing marks from decomposed text; replaceDotlessI also turns ı into i,
// which has no decomposition to strip.
QString withoutMarks(const QString& text, bool replaceDotlessI) {
    const QString decomposed = normalize(text, nfd());
    QString kept;
    kept.reserve(decomposed.size());
    const UChar* chars = icuChars(decomposed);
    const int32_t length = int32_t(decomposed.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(chars, i, length, c);
        if (u_charType(c) == U_NON_SPACING_MARK) continue;
        if (replaceDotlessI && c == UChar32(kDotlessI)) {
            kept.append(QLatin1Char('i'));
        } else {
            kept.append(reinterpret_cast<const QChar*>(chars + start), i - start);
        }
    }
    return normalize(kept, nfc());
}

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// ICU directly rather than QCollator: QCollator compares code points and ignores
// numeric mode under the C locale, which is what a bare session or a service runs in.
UCollator* openNaturalCollator(const QLocale& locale) {
    const QByteArray name = locale.language() == QLocale::C ? QByteArray() : locale.name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.constData(), &status);
    throwOnIcuFailure(status, "ucol_open");
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    // Secondary strength: letter case ignored, accents still told apart.
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    if (U_FAILURE(status)) ucol_close(collator);
    throwOnIcuFailure(status, "ucol_setAttribute");
    return collator;
}

// Collators are not safe to share across threads, so each thread keeps one for
// the current default locale.
UCollator* naturalCollator() {
    thread_local std::unique_ptr<UCollator, CollatorCloser> collator;
    thread_local QLocale collatorLocale;
    const QLocale current;
    if (!collator || collatorLocale != current) {
        collator.reset(openNaturalCollator(current));
        collatorLocale = current;
    }
    return collator.get();
}

}  // namespace

bool withinGraphemes(const QString& text, int limit) {
    return text.size() <= limit || graphemeCount(text) <= limit;
}

int graphemeCount(const QString& text) {
    if (text.isEmpty()) return 0;
    UBreakIterator* breaks = characterBreaks(text);
    int count = 0;
    for (int32_t boundary = ubrk_next(breaks); boundary != UBRK_DONE; boundary = ubrk_next(breaks)) ++count;
    return count;
}

QString graphemePrefix(const QString& text, int maxGraphemes) {
    if (maxGraphemes <= 0) return {};
    if (text.isEmpty()) return text;
    UBreakIterator* breaks = characterBreaks(text);
    int32_t end = 0;
    for (int taken = 0; taken < maxGraphemes; ++taken) {
        const int32_t boundary = ubrk_next(breaks);
        if (boundary == UBRK_DONE) return text;
        end = boundary;
    }
    return text.left(end);
}

QStringList graphemes(const QString& text) {
    QStringList clusters;
    if (text.isEmpty()) return clusters;
    UBreakIterator* breaks = characterBreaks(text);
    int32_t start = 0;
    for (int32_t boundary = ubrk_next(breaks); boundary != UBRK_DONE; boundary = ubrk_next(breaks)) {
        clusters.append(text.mid(start, boundary - start));
        start = boundary;
    }
    return clusters;
}

QString turkishLower(const QString& text) {
    return inTurkishCase(text, u_strToLower, "u_strToLower");
}

QString turkishUpper(const QString& text) {
    return inTurkishCase(text, u_strToUpper, "u_strToUpper");
}

QString stripDiacritics(const QString& text) {
    if (isAscii(text)) return text;
    return withoutMarks(text, false);
}

QString fold(const QString& text) {
    // Plain ASCII has no marks, and its I lowers to ı which folds back to i.
    if (isAscii(text)) return text.toLower();
    return withoutMarks(turkishLower(text), true);
}

bool foldedContains(const QString& haystack, const QString& needle) {
    if (needle.isEmpty()) return true;
    return fold(haystack).contains(fold(needle));
}

bool foldedEquals(const QString& a, const QString& b) {
    return fold(a) == fold(b);
}

int naturalCompare(const QString& a, const QString& b) {
    switch (ucol_strcoll(naturalCollator(), icuChars(a), int32_t(a.size()), icuChars(b), int32_t(b.size()))) {
        case UCOL_LESS:
            return -1;
        case UCOL_EQUAL:
            return 0;
        case UCOL_GREATER:
            return 1;
    }
    return 0;
}

bool naturalLess(const QString& a, const QString& b) {
    return naturalCompare(a, b) < 0;
}

QString shownAsWritten(QString text) {
    text.removeIf([](QChar c) {
        const char16_t unit = c.unicode();
        return (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069) || unit == 0x200B ||
               unit == 0x2060 || unit == 0xFEFF || unit == 0x061C;
    });
    return text;
}

}  // namespace tavlo::core
