// The launcher's services of this process, on the Linux backends.
#include "launcher/ApplicationOpener.h"
#include "platform/linux/LinuxWorkspace.h"

namespace tavlo::launcher {

ApplicationOpener& ApplicationOpener::shared() {
    static ApplicationOpener opener(platform::LinuxWorkspace::shared());
    return opener;
}

}  // namespace tavlo::launcher
