#include "base/DeploymentConfig.h"

#include <charconv>
#include <memory>

#include "base/DeploymentValues.h"

namespace tavlo::base {
namespace {

// A compiled entry's value; nullopt when the build left it absent.
std::optional<DeploymentValue> compiledValue(const DeploymentEntry& entry) {
    const std::string_view text = entry.text;
    switch (entry.type) {
        case DeploymentType::Absent:
            return std::nullopt;
        case DeploymentType::String:
            return std::string(text);
        case DeploymentType::Bool:
            return text == "true";
        case DeploymentType::Integer: {
            std::int64_t number = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            // A malformed number is kept as text, so it reads as "not an integer" rather than 0.
            if (error == std::errc() && end == text.data() + text.size()) return number;
            return std::string(text);
        }
    }
    return std::nullopt;
}

DeploymentConfig buildCompiled() {
    DeploymentConfig config;
    for (const DeploymentEntry& entry : kCompiledDeployment) {
        if (auto value = compiledValue(entry)) config.set(entry.key, std::move(*value));
    }
    return config;
}

std::unique_ptr<DeploymentConfig>& overrideSlot() {
    static std::unique_ptr<DeploymentConfig> slot;
    return slot;
}

}  // namespace

const DeploymentConfig& DeploymentConfig::compiled() {
    static const DeploymentConfig config = buildCompiled();
    return config;
}

const DeploymentConfig& DeploymentConfig::current() {
    const auto& slot = overrideSlot();
    return slot ? *slot : compiled();
}

std::optional<std::string> DeploymentConfig::currentString(std::string_view key) {
    if (const auto& slot = overrideSlot()) return slot->string(key);
    for (const DeploymentEntry& entry : kCompiledDeployment) {
        if (entry.key != key) continue;
        std::optional<DeploymentValue> value = compiledValue(entry);
        if (auto* text = value ? std::get_if<std::string>(&*value) : nullptr) return std::move(*text);
        return std::nullopt;
    }
    return std::nullopt;
}

void DeploymentConfig::overrideForTesting(const DeploymentConfig& config) {
    overrideSlot() = std::make_unique<DeploymentConfig>(config);
}

void DeploymentConfig::clearOverrideForTesting() {
    overrideSlot().reset();
}

std::optional<DeploymentValue> DeploymentConfig::value(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> DeploymentConfig::string(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::optional<bool> DeploymentConfig::boolean(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* flag = std::get_if<bool>(&it->second)) return *flag;
    return std::nullopt;
}

std::optional<std::int64_t> DeploymentConfig::integer(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
    return std::nullopt;
}

void DeploymentConfig::set(std::string_view key, DeploymentValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void DeploymentConfig::remove(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::string DeploymentConfig::bundleIdentifier() const {
    return string(deployment_keys::kBundleIdentifier).value_or("");
}

std::string DeploymentConfig::version() const {
    return string(deployment_keys::kVersion).value_or("");
}

}  // namespace tavlo::base
