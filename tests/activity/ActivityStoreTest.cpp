#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ActivityFiles.h"
#include "activity/AIActivityDiskStore.h"
#include "activity/ActivityCoding.h"
#include "activity/ActivityDate.h"
#include "base/DeploymentConfig.h"
#include "support/FileModes.h"
#include "support/TemporaryEnvironment.h"

using namespace tavlo::activity;
using namespace tavlo::test;
using namespace std::chrono_literals;
namespace Store = tavlo::activity::AIActivityDiskStore;

namespace {

class ActivityStoreTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir() const { return environment.dataDir().toStdString(); }
    std::filesystem::path activityFile() const { return activityFilePath(dataDir()); }
    std::filesystem::path lockFile() const { return dataDir() / "ai-activity.lock"; }

    void seed(const std::vector<AIActivityRecord>& records) {
        AIActivityEnvelope envelope;
        for (const auto& record : records) envelope.records.insert_or_assign(record.sessionID(), record);
        putBytes(activityFile(), encodeEnvelopeText(envelope));
    }

    TemporaryEnvironment environment;
};

AIActivityRecord recordAt(const std::string& id, ActivityTime updatedAt,
                          AIActivityState state = AIActivityState::working) {
    return AIActivityRecord(id, "/p/" + id, state, updatedAt - 60s, updatedAt, false, "t");
}

void doNothing(AIActivityEnvelope&) {}

}  // namespace

TEST_F(ActivityStoreTest, DataDirectoryFollowsTheSharedRule) {
    EXPECT_EQ(Store::directoryURL(), dataDir());
    // An empty variable picks the default even when the deployment names a folder.
    tavlo::base::DeploymentConfig deployment;
    deployment.set(tavlo::base::deployment_keys::kDataDirectory, std::string("/elsewhere"));
    tavlo::base::DeploymentConfig::overrideForTesting(deployment);
    environment.set("TAVLO_DATA_DIR", "");
    EXPECT_EQ(Store::directoryURL(), std::filesystem::path(environment.homeDir().toStdString()) / ".local/share/tavlo");
    environment.unset("TAVLO_DATA_DIR");
    EXPECT_EQ(Store::directoryURL(), std::filesystem::path("/elsewhere"));
    tavlo::base::DeploymentConfig::clearOverrideForTesting();
}

TEST_F(ActivityStoreTest, UnreadableFilesLoadAsNoRecordsAndLoadingWritesNothing) {
    EXPECT_TRUE(Store::load().records.empty());  // missing
    for (const char* content : {"", "{}", R"({"records": {}})", "{\"records\": {\"s\": 1}}", "garbage"}) {
        putBytes(activityFile(), content);
        EXPECT_TRUE(Store::load().records.empty()) << content;
        EXPECT_EQ(fileBytes(activityFile()), content);
    }
    EXPECT_EQ(entriesOf(dataDir()), std::vector<std::string>{"ai-activity.json"});

    std::filesystem::remove(activityFile());
    std::filesystem::create_directory(activityFile());  // present but not readable as a file
    EXPECT_TRUE(Store::load().records.empty());
}

TEST_F(ActivityStoreTest, UnconfirmedAttentionReadsAsCheckingAndTheNextUpdatePersistsIt) {
    const ActivityTime updated = secondsAgo(3600);
    const auto waiting = [&](const std::string& id, AIActivityState state, std::optional<bool> confirmed) {
        return AIActivityRecord(id, "/p", state, updated - 60s, updated, true, "t", std::vector<std::string>{"Bash"},
                                confirmed);
    };
    const AIActivityRecord confirmed = waiting("confirmed", AIActivityState::attention, true);
    const AIActivityRecord otherState = waiting("other-state", AIActivityState::working, std::nullopt);
    seed({confirmed, otherState, waiting("declined", AIActivityState::attention, false),
          waiting("unconfirmed", AIActivityState::attention, std::nullopt)});
    const std::string before = fileBytes(activityFile());

    const AIActivityEnvelope loaded = Store::load();
    EXPECT_EQ(loaded.records.at("confirmed"), confirmed);
    EXPECT_EQ(loaded.records.at("other-state"), otherState);
    for (const auto& [id, approval] :
         {std::pair{"declined", std::optional<bool>(false)}, std::pair{"unconfirmed", std::optional<bool>()}}) {
        EXPECT_EQ(loaded.records.at(id), AIActivityRecord(id, "/p", AIActivityState::checking, updated - 60s, updated,
                                                          false, "t", std::vector<std::string>{}, approval))
            << id;
    }
    EXPECT_EQ(fileBytes(activityFile()), before);

    Store::update(doNothing);
    EXPECT_EQ(decodeEnvelopeText(fileBytes(activityFile())), loaded);
}

TEST_F(ActivityStoreTest, UpdatePrunesRecordsOlderThanSevenDaysBeforeTheClock) {
    const ActivityTime now = *parseActivityDate("2024-05-08T12:00:00Z");
    seed({recordAt("exactly-a-week", now - 604800s), recordAt("a-second-more", now - 604801s),
          recordAt("recent", now - 10s), recordAt("future", now + 3600s)});
    Store::update(doNothing, [now] { return now; });
    const AIActivityEnvelope stored = decodeEnvelopeText(fileBytes(activityFile()));
    std::vector<std::string> kept;
    for (const auto& [id, record] : stored.records) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<std::string>{"exactly-a-week", "future", "recent"}));
}

TEST_F(ActivityStoreTest, PruningUsesTheTimeAfterTheMutation) {
    const ActivityTime now = *parseActivityDate("2024-05-08T12:00:00Z");
    ActivityTime clock = now;
    Store::update(
        [&](AIActivityEnvelope& envelope) {
            envelope.records.insert_or_assign("old", recordAt("old", now - 604800s));
            clock = now + 1s;
        },
        [&] { return clock; });
    EXPECT_TRUE(Store::load().records.empty());
}

TEST_F(ActivityStoreTest, UpdateAppliesTheMutationAndRewritesInCanonicalForm) {
    const ActivityTime updated = secondsAgo(60);
    putBytes(activityFile(), R"({"extra":1,"records":{"a":{"sessionID":"a","projectPath":"/a","state":"ready",)"
                             R"("updatedAt":")" +
                                 formatActivityDate(updated) + R"(","unread":true,"x":[]}}})");
    AIActivityEnvelope seen;
    Store::update([&](AIActivityEnvelope& envelope) {
        seen = envelope;
        envelope.records.insert_or_assign("b", recordAt("b", updated));
    });
    ASSERT_EQ(seen.records.size(), 1u);
    AIActivityEnvelope expected = seen;
    expected.records.insert_or_assign("b", recordAt("b", updated));
    const std::string written = fileBytes(activityFile());
    EXPECT_EQ(written, encodeEnvelopeText(expected));
    EXPECT_EQ(written.find("extra"), std::string::npos);

    Store::update(doNothing);
    EXPECT_EQ(fileBytes(activityFile()), written);
}

TEST_F(ActivityStoreTest, FirstUpdateCreatesPrivateFoldersAPrivateFileAndAnEmptyPrivateLock) {
    const auto created = std::filesystem::path(environment.path().toStdString()) / "new";
    const auto nested = created / "deeper";
    environment.set("TAVLO_DATA_DIR", QByteArray::fromStdString(nested.string()));
    const ScopedUmask usual(022);
    Store::update(doNothing);
    EXPECT_EQ(entriesOf(nested), (std::vector<std::string>{"ai-activity.json", "ai-activity.lock"}));
    EXPECT_EQ(fileBytes(nested / "ai-activity.lock"), "");
    EXPECT_EQ(modeOf(created), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(modeOf(nested / "ai-activity.lock"), 0600u);
    EXPECT_EQ(modeOf(nested / "ai-activity.json"), 0600u);
    EXPECT_EQ(fileBytes(nested / "ai-activity.json"), "{\n  \"records\": {}\n}");

    putBytes(nested / "ai-activity.lock", "");
    Store::update(doNothing);
    EXPECT_EQ(fileBytes(nested / "ai-activity.lock"), "");
}

TEST_F(ActivityStoreTest, AFolderThatCannotBeCreatedThrowsAndTouchesNothing) {
    const auto blocker = std::filesystem::path(environment.path().toStdString()) / "plain-file";
    putBytes(blocker, "x");
    environment.set("TAVLO_DATA_DIR", QByteArray::fromStdString((blocker / "data").string()));
    bool mutated = false;
    EXPECT_THROW(Store::update([&](AIActivityEnvelope&) { mutated = true; }), std::filesystem::filesystem_error);
    EXPECT_FALSE(mutated);
    EXPECT_EQ(fileBytes(blocker), "x");
}

TEST_F(ActivityStoreTest, ALockFileThatCannotBeOpenedThrowsWithoutTouchingTheActivityFile) {
    seed({recordAt("a", secondsAgo(60))});
    const std::string before = fileBytes(activityFile());
    std::filesystem::create_directory(lockFile());
    bool mutated = false;
    EXPECT_THROW(Store::update([&](AIActivityEnvelope&) { mutated = true; }), std::system_error);
    EXPECT_FALSE(mutated);
    EXPECT_EQ(fileBytes(activityFile()), before);
}

TEST_F(ActivityStoreTest, AFolderInTheFilesPlaceThrowsAndLeavesNoTemporaryFile) {
    // It can neither be read nor replaced by a file, and it is no damaged file to keep aside.
    std::filesystem::create_directories(activityFile() / "occupied");
    EXPECT_THROW(Store::update(doNothing), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(activityFile() / "occupied"));
    EXPECT_EQ(entriesOf(dataDir()), (std::vector<std::string>{"ai-activity.json", "ai-activity.lock"}));
}

TEST_F(ActivityStoreTest, TextThatCannotBeEncodedThrowsAndKeepsThePreviousFile) {
    seed({recordAt("a", secondsAgo(60))});
    const std::string before = fileBytes(activityFile());
    EXPECT_THROW(Store::update([](AIActivityEnvelope& envelope) {
                     envelope.records.insert_or_assign("bad", recordAt("bad\xff", secondsAgo(1)));
                 }),
                 EncodingError);
    EXPECT_EQ(fileBytes(activityFile()), before);
}

TEST_F(ActivityStoreTest, ASessionUpdateSeesOnlyItsRecordAndWritesWhatAWholeUpdateWrites) {
    const ActivityTime now = *parseActivityDate("2024-05-08T12:00:00Z");
    const auto clock = [now] { return now; };
    const AIActivityRecord edited = recordAt("edit", now - 30s);
    const AIActivityRecord replacement = recordAt("edit", now, AIActivityState::ready);
    const std::vector<AIActivityRecord> others = {recordAt("after", now - 10s), recordAt("before", now - 20s),
                                                  recordAt("too-old", now - 604801s),
                                                  recordAt("zz-ğüş", now - 5s, AIActivityState::checking)};
    const AIActivityRecord unconfirmed("waiting", "/p", AIActivityState::attention, now - 60s, now - 50s, true, "t",
                                       std::vector<std::string>{"Bash"});
    std::vector<AIActivityRecord> withEdited = others;
    withEdited.push_back(edited);
    std::vector<AIActivityRecord> withAttention = withEdited;
    withAttention.push_back(unconfirmed);
    AIActivityEnvelope compact;
    for (const auto& record : withEdited) compact.records.insert_or_assign(record.sessionID(), record);

    struct Case {
        const char* description;
        std::optional<std::string> file;
        bool holdsEdited;
    };
    const auto encoded = [](const std::vector<AIActivityRecord>& records) {
        AIActivityEnvelope envelope;
        for (const auto& record : records) envelope.records.insert_or_assign(record.sessionID(), record);
        return encodeEnvelopeText(envelope);
    };
    const std::vector<Case> cases = {
        {"no file yet", std::nullopt, false},
        {"an empty file as written", encoded({}), false},
        {"the session among others", encoded(withEdited), true},
        {"a new session among others", encoded(others), false},
        {"an attention record to normalise", encoded(withAttention), true},
        {"another layout", nlohmann::json::parse(encoded(withEdited)).dump(), true},
    };
    for (const auto& [description, file, holdsEdited] : cases) {
        for (const bool erase : {false, true}) {
            const auto mutation = [&](AIActivityEnvelope& envelope) {
                if (erase) {
                    envelope.records.erase("edit");
                } else {
                    envelope.records.insert_or_assign("edit", replacement);
                }
            };
            const auto start = [&] {
                std::filesystem::remove(activityFile());
                if (file) putBytes(activityFile(), *file);
            };
            start();
            Store::update(mutation, clock);
            const std::string wholeResult = fileBytes(activityFile());

            start();
            AIActivityEnvelope seen;
            Store::updateSession(
                "edit",
                [&](AIActivityEnvelope& envelope) {
                    seen = envelope;
                    mutation(envelope);
                },
                clock);
            EXPECT_EQ(fileBytes(activityFile()), wholeResult) << description << (erase ? ", erased" : "");
            std::vector<std::string> seenIDs;
            for (const auto& [id, record] : seen.records) seenIDs.push_back(id);
            EXPECT_EQ(seenIDs, holdsEdited ? std::vector<std::string>{"edit"} : std::vector<std::string>{})
                << description;
            if (holdsEdited) {
                EXPECT_EQ(seen.records.at("edit"), edited) << description;
            }
        }
    }
}
