// The file search looks for its PDF text program beside the running program;
// this test program runs from another folder, so it names the built one.
#include <QtGlobal>

#include "assistant/tools/SearchableText.h"

namespace {

const bool kPdfTextProgramNamed = qputenv(tavlo::assistant::kPdfTextProgramVariable, TAVLO_PDF_TEXT_PROGRAM);

}  // namespace
