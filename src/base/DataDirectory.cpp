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

// The XDG base folder `variable` names when absolute (the rules ignore a
// relative value), else `fallback` below the home folder.
std::optional<std::filesystem::path> xdgHome(const EnvironmentLookup& environment, std::string_view variable,
                                             const std::filesystem::path& fallback) {
    if (auto configured = environment(variable); configured && !configured->empty() && configured->front() == '/') {
        return std::filesystem::path(*configured);
    }
    auto home = homeFolder(environment);
    if (!home) return std::nullopt;
    return *home / fallback;
}

// `configured` gives the deployment's data folder; called only when TAVLO_DATA_DIR is unset.
template <typename Configured>
std::optional<std::filesystem::path> resolveDataDirectory(const EnvironmentLookup& environment,
                                                          const Configured& configured) {
    if (auto variable = environment("TAVLO_DATA_DIR")) {
        if (!variable->empty()) return std::filesystem::path(*variable);
    } else if (auto folder = configured(); folder && !folder->empty()) {
        return std::filesystem::path(*folder);
    }
    auto dataHome = xdgDataHome(environment);
    if (!dataHome) return std::nullopt;
    return *dataHome / "tavlo";
}

}  // namespace

std::optional<std::filesystem::path> xdgDataHome(const EnvironmentLookup& environment) {
    return xdgHome(environment, "XDG_DATA_HOME", ".local/share");
}

std::optional<std::filesystem::path> dataDirectory(const EnvironmentLookup& environment,
                                                   const DeploymentConfig& deployment) {
    return resolveDataDirectory(environment, [&] { return deployment.string(deployment_keys::kDataDirectory); });
}

std::optional<std::filesystem::path> dataDirectory(const EnvironmentLookup& environment) {
    return resolveDataDirectory(environment,
                                [] { return DeploymentConfig::currentString(deployment_keys::kDataDirectory); });
}

bool dataDirectoryIsNamed(const EnvironmentLookup& environment) {
    const auto variable = environment("TAVLO_DATA_DIR");
    return variable && !variable->empty();
}

std::vector<std::filesystem::path> ownFolders(const EnvironmentLookup& environment,
                                              const DeploymentConfig& deployment) {
    std::vector<std::filesystem::path> folders;
    if (!dataDirectoryIsNamed(environment)) {
        if (auto data = dataDirectory(environment, deployment)) folders.push_back(std::move(*data));
    }
    for (const auto& [variable, fallback] :
         {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_STATE_HOME", ".local/state"},
          std::pair{"XDG_CACHE_HOME", ".cache"}}) {
        if (auto base = xdgHome(environment, variable, fallback)) folders.push_back(*base / "tavlo");
    }
    return folders;
}

}  // namespace tavlo::base
