#include "base/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

namespace tavlo::base {
namespace {

std::optional<std::filesystem::path> homeFolder(const EnvironmentLookup& environment) {
    if (auto home = environment("HOME"); home && !home->empty()) return std::filesystem::path(*home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return std::filesystem::path(entry->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> xdgDataHome(const EnvironmentLookup& environment) {
    // The XDG rules ignore a relative value.
    if (auto configured = environment("XDG_DATA_HOME"); configured && !configured->empty() && configured->front() == '/') {
        return std::filesystem::path(*configured);
    }
    auto home = homeFolder(environment);
    if (!home) return std::nullopt;
    return *home / ".local" / "share";
}

std::optional<std::filesystem::path> dataDirectory(const EnvironmentLookup& environment,
                                                   const DeploymentConfig& deployment) {
    if (auto variable = environment("TAVLO_DATA_DIR")) {
        if (!variable->empty()) return std::filesystem::path(*variable);
    } else if (auto configured = deployment.string(deployment_keys::kDataDirectory); configured && !configured->empty()) {
        return std::filesystem::path(*configured);
    }
    auto dataHome = xdgDataHome(environment);
    if (!dataHome) return std::nullopt;
    return *dataHome / "tavlo";
}

}  // namespace tavlo::base
