#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "base/DeploymentConfig.h"
#include "base/Environment.h"

namespace tavlo::base {

// The user's XDG data home ($XDG_DATA_HOME when absolute, else ~/.local/share);
// nullopt when no home folder can be found.
std::optional<std::filesystem::path> xdgDataHome(const EnvironmentLookup& environment);

// The folder where tavlo and tavlo-hook keep their shared files:
//  1. TAVLO_DATA_DIR when set: its value when non-empty, the default when empty;
//  2. otherwise the deployment string MokuDataDirectory when non-empty;
//  3. otherwise "tavlo" in the XDG data home.
// Computed on every call and never created here; no tilde expansion.
std::optional<std::filesystem::path> dataDirectory(const EnvironmentLookup& environment,
                                                   const DeploymentConfig& deployment);
// The same with the deployment the program runs with, of which only the one
// key is read.
std::optional<std::filesystem::path> dataDirectory(const EnvironmentLookup& environment = processEnvironment());

// The folders tavlo keeps for itself and nobody named for it: the data folder
// unless TAVLO_DATA_DIR names one, and "tavlo" in the XDG configuration, state
// and cache homes (each variable when absolute, else its default below the
// home). Empty when no home folder can be found.
std::vector<std::filesystem::path> ownFolders(const EnvironmentLookup& environment = processEnvironment(),
                                              const DeploymentConfig& deployment = DeploymentConfig::current());

// Whether the data folder is one the user named (TAVLO_DATA_DIR), and so not tavlo's alone.
bool dataDirectoryIsNamed(const EnvironmentLookup& environment = processEnvironment());

}  // namespace tavlo::base
