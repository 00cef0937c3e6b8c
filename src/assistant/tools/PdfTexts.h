#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"

namespace tavlo::assistant {

// How much of one PDF the file search reads.
inline constexpr int kMaxPdfPagesRead = 12;
inline constexpr int kMaxPdfCharacters = 60'000;
// Names the PDF text program where it is not beside the running program.
inline constexpr const char* kPdfTextProgramVariable = "TAVLO_PDF_TEXT_PROGRAM";

// The texts of the first pages of `paths`, one for each path in its order,
// read by one child program, so that a hostile PDF can neither crash nor
// hang this process. The program is ended at `expiresAt` (on the clock's
// uptime), when `cancellation` fires, or when a file has text enough; a
// file the program was reading then keeps the pages read until then. A
// file that is no PDF or is locked has an empty text. Should the program
// end in the middle of a file, that file keeps its pages and a new program
// reads the files after it. A file no program reached has no text at all.
// What was read whole of a file is kept while the file stays as it was
// (PdfTextMemory), and not read again. Blocks the calling thread: never the
// main thread.
QList<std::optional<QString>> readPdfTexts(const QStringList& paths, std::chrono::milliseconds expiresAt,
                                           const core::Clock& clock, const core::CancellationToken& cancellation = {});

}  // namespace tavlo::assistant
