#include <gtest/gtest.h>

#include <map>

#include "base/DataDirectory.h"
#include "base/DeploymentValues.h"

using tavlo::base::DeploymentConfig;
namespace keys = tavlo::base::deployment_keys;

namespace {

tavlo::base::EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

struct DataDirectoryCase {
    const char* description;
    std::map<std::string, std::string> environment;
    std::optional<tavlo::base::DeploymentValue> deployed;
    std::string expected;
};

}  // namespace

TEST(DataDirectory, FollowsVariableThenDeploymentThenXdgDefault) {
    using Value = tavlo::base::DeploymentValue;
    const std::vector<DataDirectoryCase> cases = {
        {"variable wins over deployment",
         {{"TAVLO_DATA_DIR", "/srv/t"}, {"HOME", "/h"}},
         Value{std::string("/plist")},
         "/srv/t"},
        {"empty variable skips deployment",
         {{"TAVLO_DATA_DIR", ""}, {"HOME", "/h"}},
         Value{std::string("/plist")},
         "/h/.local/share/tavlo"},
        {"deployment string when variable absent", {{"HOME", "/h"}}, Value{std::string("/plist")}, "/plist"},
        {"empty deployment string", {{"HOME", "/h"}}, Value{std::string("")}, "/h/.local/share/tavlo"},
        {"deployment of another type", {{"HOME", "/h"}}, Value{true}, "/h/.local/share/tavlo"},
        {"nothing configured", {{"HOME", "/h"}}, std::nullopt, "/h/.local/share/tavlo"},
        {"XDG data home honoured", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, std::nullopt, "/x/tavlo"},
        {"relative XDG data home ignored",
         {{"HOME", "/h"}, {"XDG_DATA_HOME", "rel"}},
         std::nullopt,
         "/h/.local/share/tavlo"},
        {"no tilde expansion", {{"TAVLO_DATA_DIR", "~/data"}}, std::nullopt, "~/data"},
        {"relative path kept", {{"TAVLO_DATA_DIR", "rel/dir"}}, std::nullopt, "rel/dir"},
    };
    for (const auto& c : cases) {
        DeploymentConfig deployment;
        if (c.deployed) deployment.set(keys::kDataDirectory, *c.deployed);
        const auto resolved = tavlo::base::dataDirectory(fakeEnvironment(c.environment), deployment);
        ASSERT_TRUE(resolved.has_value()) << c.description;
        EXPECT_EQ(resolved->string(), c.expected) << c.description;
        // The same through the deployment the program runs with.
        DeploymentConfig::overrideForTesting(deployment);
        EXPECT_EQ(tavlo::base::dataDirectory(fakeEnvironment(c.environment)), resolved) << c.description;
        DeploymentConfig::clearOverrideForTesting();
    }
}

TEST(DataDirectory, ResolvingNeverCreatesTheFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "tavlo-never-created-by-resolving";
    std::filesystem::remove_all(folder);
    const auto resolved =
        tavlo::base::dataDirectory(fakeEnvironment({{"TAVLO_DATA_DIR", folder.string()}}), DeploymentConfig());
    EXPECT_EQ(*resolved, folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(DeploymentConfig, TellsAbsentFromEmptyFromOtherType) {
    DeploymentConfig config;
    EXPECT_FALSE(config.value(keys::kUpdatesEnabled).has_value());
    config.set(keys::kUpdatesEnabled, std::string("yes"));
    EXPECT_TRUE(config.value(keys::kUpdatesEnabled).has_value());
    EXPECT_FALSE(config.boolean(keys::kUpdatesEnabled).has_value());
    config.set(keys::kApiUrl, std::string());
    EXPECT_EQ(config.string(keys::kApiUrl), std::optional<std::string>(""));
    config.set(keys::kNotificationTests, false);
    EXPECT_EQ(config.boolean(keys::kNotificationTests), std::optional<bool>(false));
    config.remove(keys::kNotificationTests);
    EXPECT_FALSE(config.value(keys::kNotificationTests).has_value());
}

TEST(DeploymentConfig, CompiledValuesCanBeOverriddenInTests) {
    EXPECT_FALSE(DeploymentConfig::compiled().bundleIdentifier().empty());
    DeploymentConfig replacement;
    replacement.set(keys::kBundleIdentifier, std::string("org.example.test.local"));
    DeploymentConfig::overrideForTesting(replacement);
    EXPECT_EQ(DeploymentConfig::current().bundleIdentifier(), "org.example.test.local");
    DeploymentConfig::clearOverrideForTesting();
    EXPECT_EQ(DeploymentConfig::current().bundleIdentifier(), DeploymentConfig::compiled().bundleIdentifier());
}

TEST(DeploymentConfig, OneCurrentStringIsTheOneOfTheWholeCurrentConfig) {
    std::vector<std::string_view> names = {"NoSuchKey"};
    for (const tavlo::base::DeploymentEntry& entry : tavlo::base::kCompiledDeployment) names.push_back(entry.key);
    for (const std::string_view key : names) {
        EXPECT_EQ(DeploymentConfig::currentString(key), DeploymentConfig::compiled().string(key)) << key;
    }
    DeploymentConfig replacement;
    replacement.set(keys::kApiUrl, std::string("https://example.test"));
    replacement.set(keys::kUpdatesEnabled, true);
    DeploymentConfig::overrideForTesting(replacement);
    EXPECT_EQ(DeploymentConfig::currentString(keys::kApiUrl), std::optional<std::string>("https://example.test"));
    EXPECT_EQ(DeploymentConfig::currentString(keys::kUpdatesEnabled), std::nullopt);
    EXPECT_EQ(DeploymentConfig::currentString(keys::kBundleIdentifier), std::nullopt);
    DeploymentConfig::clearOverrideForTesting();
}

TEST(DataDirectory, OwnFoldersAreTheDefaultOnesAndNeverOneTheUserNamed) {
    using Folders = std::vector<std::filesystem::path>;
    const struct {
        const char* description;
        std::map<std::string, std::string> environment;
        Folders expected;
    } cases[] = {
        {"defaults below the home",
         {{"HOME", "/h"}},
         Folders{"/h/.local/share/tavlo", "/h/.config/tavlo", "/h/.local/state/tavlo", "/h/.cache/tavlo"}},
        {"XDG homes honoured, relative ones ignored",
         {{"HOME", "/h"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_STATE_HOME", "rel"},
          {"XDG_CACHE_HOME", "/k"}},
         Folders{"/d/tavlo", "/c/tavlo", "/h/.local/state/tavlo", "/k/tavlo"}},
        {"a data folder the user named is not tavlo's alone",
         {{"HOME", "/h"}, {"TAVLO_DATA_DIR", "/srv/shared"}},
         Folders{"/h/.config/tavlo", "/h/.local/state/tavlo", "/h/.cache/tavlo"}},
        {"an empty name is the default",
         {{"HOME", "/h"}, {"TAVLO_DATA_DIR", ""}},
         Folders{"/h/.local/share/tavlo", "/h/.config/tavlo", "/h/.local/state/tavlo", "/h/.cache/tavlo"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tavlo::base::ownFolders(fakeEnvironment(c.environment), DeploymentConfig()), c.expected)
            << c.description;
}
