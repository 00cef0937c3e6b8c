#pragma once

#include <QString>
#include <chrono>

#include "core/Cancellation.h"
#include "core/Clock.h"

namespace tavlo::assistant {

// How much of one file the file search reads.
inline constexpr qint64 kMaxSearchableFileBytes = 4'999'999;
inline constexpr qint64 kMaxTextBytesRead = 200'000;
inline constexpr int kMaxPdfPagesRead = 12;
inline constexpr int kMaxPdfCharacters = 60'000;
// Names the PDF text program where it is not beside the running program.
inline constexpr const char* kPdfTextProgramVariable = "TAVLO_PDF_TEXT_PROGRAM";

// The text the file search looks through: the first bytes of a text file as
// UTF-8, or the text of a PDF's first pages; empty for other files, for
// files that cannot be read, for a locked PDF and once `expiresAt` (on the
// clock's uptime) has passed. A PDF is read in a child program that is ended
// at `expiresAt` or when `cancellation` fires, even in the middle of a page,
// keeping the pages read until then.
QString searchableText(const QString& path, const QString& extension, std::chrono::milliseconds expiresAt,
                       const core::Clock& clock, const core::CancellationToken& cancellation = {});

// Where `needle`, already folded as core::fold() folds, first occurs in
// `text` when case and diacritics are ignored; -1 when it does not.
qsizetype foldedIndexOf(const QString& text, const QString& needle);

}  // namespace tavlo::assistant
