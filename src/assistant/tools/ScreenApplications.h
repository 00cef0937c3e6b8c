#pragma once

#include <QString>

namespace tavlo::assistant::tools {

// Programs the screen tools keep away from, by executable name: password
// managers are never read, terminals never typed or clicked into.
bool isPrivateApplication(const QString& identifier);
bool isTerminal(const QString& identifier);

}  // namespace tavlo::assistant::tools
