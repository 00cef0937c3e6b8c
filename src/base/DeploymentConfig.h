#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo::base {

// The keys a build can set, named as the packaging keys are named.
namespace deployment_keys {
inline constexpr std::string_view kBundleIdentifier = "CFBundleIdentifier";
inline constexpr std::string_view kVersion = "CFBundleShortVersionString";
inline constexpr std::string_view kDataDirectory = "MokuDataDirectory";
inline constexpr std::string_view kApiUrl = "MokuAPIURL";
inline constexpr std::string_view kKeychainService = "MokuKeychainService";
inline constexpr std::string_view kUpdatesEnabled = "MokuUpdatesEnabled";
inline constexpr std::string_view kNotificationTests = "MokuNotificationTests";
}  // namespace deployment_keys

using DeploymentValue = std::variant<std::string, bool, std::int64_t>;

// Typed deployment settings. An absent key, an empty string and a value of
// another type are three different answers, because callers treat them
// differently (an empty data folder falls back, a non-boolean switch is off).
class DeploymentConfig {
public:
    DeploymentConfig() = default;

    // The values compiled into this build.
    static const DeploymentConfig& compiled();
    // What the running program uses: the compiled values unless a test replaced them.
    static const DeploymentConfig& current();
    // current().string(key), read from the compiled entries without building them all: for a program that
    // needs one key once, as tavlo-hook does on every event.
    static std::optional<std::string> currentString(std::string_view key);
    static void overrideForTesting(const DeploymentConfig& config);
    static void clearOverrideForTesting();

    std::optional<DeploymentValue> value(std::string_view key) const;
    // The value only when it has that type.
    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;

    void set(std::string_view key, DeploymentValue value);
    void remove(std::string_view key);

    std::string bundleIdentifier() const;
    std::string version() const;

private:
    std::map<std::string, DeploymentValue, std::less<>> values_;
};

}  // namespace tavlo::base
