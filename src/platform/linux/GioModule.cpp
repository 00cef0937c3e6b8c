#include "platform/linux/GioModule.h"

#include "core/OptionalModule.h"

namespace tavlo::platform {

GioModule* loadedGio() {
    static core::OptionalModule module(GioModule::moduleName);
    using Entry = GioModule* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_desktop_gio"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::platform
