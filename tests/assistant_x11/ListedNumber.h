#pragma once

#include <algorithm>

#include "assistant/tools/WindowReader.h"

namespace tavlo::test {

// The number the latest read gave the element `name`, or -1.
inline int listedNumber(const assistant::tools::WindowReader& reader, const QString& name) {
    const auto entries = reader.table().entries;
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(), [&](const auto& entry) { return entry.name == name; });
    return found == entries.cend() ? -1 : int(found - entries.cbegin());
}

}  // namespace tavlo::test
