#pragma once

namespace tavlo::base {

enum class DeploymentType { Absent, String, Bool, Integer };

// One compiled deployment key as the build wrote it.
struct DeploymentEntry {
    const char* key;
    DeploymentType type;
    const char* text;
};

}  // namespace tavlo::base
