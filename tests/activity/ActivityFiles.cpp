#include "ActivityFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavlo::test {

ActivityTime wholeSeconds(ActivityTime time) {
    return std::chrono::floor<std::chrono::seconds>(time);
}

ActivityTime secondsAgo(int seconds) {
    return wholeSeconds(std::chrono::system_clock::now() - std::chrono::seconds(seconds));
}

std::filesystem::path activityFilePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "ai-activity.json";
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void putBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tavlo::test
