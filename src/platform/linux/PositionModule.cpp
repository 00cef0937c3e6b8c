#include "platform/linux/PositionModule.h"

#include "core/OptionalModule.h"

namespace tavlo::platform {

PositionModule* loadedPositions() {
    static core::OptionalModule module(PositionModule::moduleName);
    using Entry = PositionModule* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_positions"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::platform
