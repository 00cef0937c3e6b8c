// The file search looks for its PDF text program beside the running program;
// this test program runs from another folder, so it names the built one.
#include <QtGlobal>

#include "assistant/tools/PdfTexts.h"
#include "support/BuildPaths.h"

namespace {

const bool kPdfTextProgramNamed =
    qputenv(tavlo::assistant::kPdfTextProgramVariable, tavlo::build_paths::kPdfTextProgram);

}  // namespace
