#include "platform/PdfPages.h"

#include "core/OptionalModule.h"

namespace tavlo::platform {

PdfPages* loadedPdfPages() {
    static core::OptionalModule module(PdfPages::moduleName);
    using Entry = PdfPages* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_pdf_pages"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::platform
