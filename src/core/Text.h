#pragma once

#include <QString>
#include <QStringList>

// Text helpers for user-visible names and limits. "Characters" are extended
// grapheme clusters (what a reader sees as one character), and case mapping is
// Turkish so that I/ı and İ/i stay distinct letters. Every function is safe to
// call from worker threads.
namespace tavlo::core {

int graphemeCount(const QString& text);
// Whether text is at most limit clusters long; clusters never outnumber UTF-16
// units, so the costly count only runs for texts that might be too long.
bool withinGraphemes(const QString& text, int limit);

// The first maxGraphemes clusters of text; a cluster is never split.
QString graphemePrefix(const QString& text, int maxGraphemes);

// The clusters of text in order; joined they give the text back.
QStringList graphemes(const QString& text);

// I→ı and İ→i, then the rest of the text lowered as Turkish does.
QString turkishLower(const QString& text);
// i→İ and ı→I, then the rest of the text raised as Turkish does.
QString turkishUpper(const QString& text);

// Removes combining marks (ö→o, ş→s, â→a …) and leaves the letters, case and
// dotless ı as they are.
QString stripDiacritics(const QString& text);

// Search key: Turkish lowering, diacritics removed, and ı→i, so that "IŞIK",
// "ışık" and "isik" share one key.
QString fold(const QString& text);

// Case- and diacritic-insensitive containment; an empty needle is always contained.
bool foldedContains(const QString& haystack, const QString& needle);
bool foldedEquals(const QString& a, const QString& b);

// The order in which the desktop's file manager lists names: numbers by value
// ("a9" before "a10") and letter case ignored, in the current locale.
int naturalCompare(const QString& a, const QString& b);
bool naturalLess(const QString& a, const QString& b);

// The text without the characters that reorder or hide the text around them: bidirectional embeddings, overrides
// and isolates, and zero-width spaces. Text from elsewhere (another program, a synced record, a file name) would use
// them to show "gnp.exe" as "exe.png"; the joiners that emoji and many scripts need stay.
QString shownAsWritten(QString text);

}  // namespace tavlo::core
