#include "pocket/PocketLibrary.h"

#include "pocket/PocketLogging.h"

namespace tavlo::pocket {

void PlaceholderPocketLibrary::show() {
    qCInfo(lcPocket) << "Dropped items wait for a drawer; there is no drawer library window yet";
}

}  // namespace tavlo::pocket
