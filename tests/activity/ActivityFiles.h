#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "activity/ActivityModel.h"

namespace tavlo::test {

using activity::ActivityTime;

// A time in whole seconds, as the activity file keeps it.
ActivityTime wholeSeconds(ActivityTime time);
ActivityTime secondsAgo(int seconds);

std::filesystem::path activityFilePath(const std::filesystem::path& dataDirectory);

// The file's bytes; empty when it does not exist.
std::string fileBytes(const std::filesystem::path& path);
void putBytes(const std::filesystem::path& path, const std::string& bytes);

// Every entry of a folder, hidden ones included, sorted.
std::vector<std::string> entriesOf(const std::filesystem::path& folder);

}  // namespace tavlo::test
