#pragma once

#include <QString>

namespace tavlo::assistant {

// The largest file, text or PDF, the file search reads, and how much of a text file it reads.
inline constexpr qint64 kMaxSearchableFileBytes = 4'999'999;
inline constexpr qint64 kMaxTextBytesRead = 200'000;

// The text the file search looks through in a text file: its first bytes as
// UTF-8; empty when the file cannot be read.
QString textFileContent(const QString& path);

// Where `needle`, already folded as core::fold() folds, first occurs in
// `text` from `from` on when case and diacritics are ignored; -1 when it does
// not. `from` is the text's start or where core::FoldedScan::firstPlaces said
// to look for it.
qsizetype foldedIndexOf(const QString& text, const QString& needle, qsizetype from = 0);

}  // namespace tavlo::assistant
