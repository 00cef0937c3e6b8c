#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <memory>
#include <nlohmann/json.hpp>

#include "ActivityFiles.h"
#include "activity/AIActivityDiskStore.h"
#include "activity/ActivityCoding.h"
#include "support/BuildPaths.h"
#include "support/FileModes.h"
#include "support/StaleTemporary.h"
#include "support/TemporaryEnvironment.h"

using namespace tavlo::activity;
using namespace tavlo::test;
using namespace std::chrono_literals;
namespace Store = tavlo::activity::AIActivityDiskStore;

namespace {

constexpr int kTimeoutMs = 20000;
const QByteArray kFailurePrefix = QByteArrayLiteral("Velnar AI durum olayı kaydedilemedi: ");

struct HookRun {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

std::unique_ptr<QProcess> startHook(const QByteArray& input) {
    auto process = std::make_unique<QProcess>();
    process->start(QString::fromUtf8(tavlo::build_paths::kHookProgram), {});
    if (!process->waitForStarted(kTimeoutMs)) return process;
    process->write(input);
    process->waitForBytesWritten(kTimeoutMs);
    process->closeWriteChannel();
    return process;
}

HookRun finish(QProcess& process) {
    HookRun run;
    if (!process.waitForFinished(kTimeoutMs) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

HookRun runHook(const QByteArray& input) {
    return finish(*startHook(input));
}

QByteArray event(const std::string& session, const std::string& eventName,
                 const std::optional<std::string>& turn = std::nullopt) {
    nlohmann::json object = {{"session_id", session}, {"cwd", "/work/" + session}, {"hook_event_name", eventName}};
    if (turn) object["turn_id"] = *turn;
    return QByteArray::fromStdString(object.dump());
}

class HookProgramTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir() const { return environment.dataDir().toStdString(); }
    std::filesystem::path activityFile() const { return activityFilePath(dataDir()); }

    void seed(const std::vector<AIActivityRecord>& records) {
        AIActivityEnvelope envelope;
        for (const auto& record : records) envelope.records.insert_or_assign(record.sessionID(), record);
        putBytes(activityFile(), encodeEnvelopeText(envelope));
    }

    std::map<std::string, AIActivityRecord> stored() const {
        return decodeEnvelopeText(fileBytes(activityFile())).records;
    }

    TemporaryEnvironment environment;
};

// What a record must look like after an event; times are checked separately.
struct Expected {
    AIActivityState state;
    bool unread;
    std::optional<std::string> turnID;
};

struct EventCase {
    const char* description;
    std::optional<AIActivityRecord> existing;
    QByteArray input;
    // nullopt: the event is dropped and the existing record stays as it was.
    std::optional<Expected> expected;
    // Where startedAt must come from: the existing record's startedAt, its
    // updatedAt, or the time of this event.
    enum class Start { existingStart, existingUpdate, now } start = Start::now;
};

}  // namespace

TEST_F(HookProgramTest, EventsFollowTheTableAndTheTurnRules) {
    using S = AIActivityState;
    using Start = EventCase::Start;
    const ActivityTime hourAgo = secondsAgo(3600);
    const ActivityTime twoHoursAgo = secondsAgo(7200);
    const auto existing = [&](S state, bool unread, std::optional<std::string> turn,
                              std::optional<ActivityTime> started = std::nullopt) {
        return AIActivityRecord("s", "/old/path", state, started ? started : std::optional(twoHoursAgo), hourAgo,
                                unread, std::move(turn), std::vector<std::string>{}, std::nullopt);
    };
    const std::vector<EventCase> cases = {
        {"first prompt", std::nullopt, event("s", "UserPromptSubmit", "t1"), Expected{S::working, false, "t1"}},
        {"first event is a tool use", std::nullopt, event("s", "PostToolUse"), Expected{S::working, false, {}}},
        {"first permission request", std::nullopt, event("s", "PermissionRequest", "t1"),
         Expected{S::checking, false, "t1"}},
        {"first stop", std::nullopt, event("s", "Stop", "t1"), Expected{S::ready, true, "t1"}},
        {"first interrupt", std::nullopt, event("s", "Interrupt"), Expected{S::interrupted, true, {}}},
        {"tool use after stop is dropped", existing(S::ready, true, "t1"), event("s", "PostToolUse", "t1"),
         std::nullopt},
        {"permission request after interrupt is dropped", existing(S::interrupted, true, "t1"),
         event("s", "PermissionRequest"), std::nullopt},
        {"stop of another turn is dropped", existing(S::working, false, "t1"), event("s", "Stop", "t0"), std::nullopt},
        {"tool use of another turn is dropped", existing(S::working, false, "t1"), event("s", "PostToolUse", "t0"),
         std::nullopt},
        {"stop without a turn keeps the stored turn", existing(S::working, false, "t1"), event("s", "Stop"),
         Expected{S::ready, true, "t1"}, Start::existingStart},
        {"stop after stop is applied", existing(S::ready, false, "t1"), event("s", "Stop", "t1"),
         Expected{S::ready, true, "t1"}, Start::existingStart},
        {"prompt with a new turn restarts", existing(S::ready, true, "t1"), event("s", "UserPromptSubmit", "t2"),
         Expected{S::working, false, "t2"}},
        {"prompt without a turn keeps the stored turn", existing(S::interrupted, true, "t1"),
         event("s", "UserPromptSubmit"), Expected{S::working, false, "t1"}},
        {"permission request on a working turn", existing(S::working, false, "t1"),
         event("s", "PermissionRequest", "t1"), Expected{S::checking, false, "t1"}, Start::existingStart},
        {"record without a start starts at its update", existing(S::working, false, {}, ActivityTime{}),
         event("s", "PostToolUse", "t9"), Expected{S::working, false, "t9"}, Start::existingUpdate},
        {"null turn counts as none", existing(S::working, false, "t1"),
         R"({"session_id":"s","cwd":"/work/s","hook_event_name":"Interrupt","turn_id":null,"extra":{"a":[1]}})",
         Expected{S::interrupted, true, "t1"}, Start::existingStart},
        {"empty session identifier", std::nullopt, event("", "Stop"), Expected{S::ready, true, {}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(dataDir());
        std::optional<AIActivityRecord> before = c.existing;
        if (before && before->startedAt == ActivityTime{}) before->startedAt.reset();
        const AIActivityRecord neighbour("other", "/n", S::checking, hourAgo, hourAgo, false);
        std::vector<AIActivityRecord> seeded{neighbour};
        if (before) seeded.push_back(*before);
        seed(seeded);
        const std::string session = nlohmann::json::parse(c.input.toStdString())["session_id"];

        const ActivityTime start = secondsAgo(0);
        const HookRun run = runHook(c.input);
        const ActivityTime end = std::chrono::system_clock::now();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(run.standardOutput, "");

        const auto records = stored();
        EXPECT_EQ(records.at("other"), neighbour);
        ASSERT_EQ(records.count(session), 1u);
        const AIActivityRecord& record = records.at(session);
        if (!c.expected) {
            EXPECT_EQ(record, *before);
            continue;
        }
        EXPECT_EQ(record.sessionID(), session);
        EXPECT_EQ(record.projectPath, "/work/" + session);
        EXPECT_EQ(record.state, c.expected->state);
        EXPECT_EQ(record.unread, c.expected->unread);
        EXPECT_EQ(record.turnID, c.expected->turnID);
        EXPECT_EQ(record.pendingApprovals, std::vector<std::string>{});
        EXPECT_FALSE(record.approvalConfirmed);
        EXPECT_GE(record.updatedAt, start);
        EXPECT_LE(record.updatedAt, end);
        switch (c.start) {
            case Start::existingStart:
                EXPECT_EQ(record.startedAt, before->startedAt);
                break;
            case Start::existingUpdate:
                EXPECT_EQ(record.startedAt, before->updatedAt);
                break;
            case Start::now:
                EXPECT_EQ(record.startedAt, record.updatedAt);
                break;
        }
    }
}

TEST_F(HookProgramTest, ADroppedEventStillPrunesAndRewritesTheFile) {
    const AIActivityRecord stopped("s", "/p", AIActivityState::ready, secondsAgo(120), secondsAgo(60), true, "t1");
    seed({stopped,
          AIActivityRecord("stale", "/p", AIActivityState::working, std::nullopt, secondsAgo(8 * 86400), false)});
    EXPECT_EQ(runHook(event("s", "PostToolUse", "t1")).exitCode, 0);
    const auto records = stored();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(records.at("s"), stopped);
}

TEST_F(HookProgramTest, UnknownEventsExitQuietlyAndTouchNothing) {
    std::filesystem::remove_all(dataDir());
    for (const char* name : {"stop", "STOP", "userPromptSubmit", "SessionStart", ""}) {
        const HookRun run = runHook(event("s", name));
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.standardError, "") << name;
        EXPECT_FALSE(std::filesystem::exists(dataDir())) << name;
    }
}

TEST_F(HookProgramTest, BadInputFailsWithTheMessageAndLeavesTheFileUnchanged) {
    seed({AIActivityRecord("s", "/p", AIActivityState::working, secondsAgo(120), secondsAgo(60), false, "t1")});
    const std::string before = fileBytes(activityFile());
    const std::vector<std::pair<const char*, QByteArray>> inputs = {
        {"empty", ""},
        {"not JSON", "Stop please"},
        {"truncated", R"({"session_id":"s","cwd":"/p")"},
        {"not an object", R"(["s","/p","Stop"])"},
        {"session missing", R"({"cwd":"/p","hook_event_name":"Stop"})"},
        {"event name missing", R"({"session_id":"s","cwd":"/p"})"},
        {"null session", R"({"session_id":null,"cwd":"/p","hook_event_name":"Stop"})"},
        {"cwd not a string", R"({"session_id":"s","cwd":5,"hook_event_name":"Stop"})"},
        {"turn not a string", R"({"session_id":"s","cwd":"/p","hook_event_name":"Stop","turn_id":7})"},
        {"unknown event with a missing key", R"({"session_id":"s","hook_event_name":"Nope"})"},
    };
    for (const auto& [description, input] : inputs) {
        const HookRun run = runHook(input);
        EXPECT_EQ(run.exitCode, 1) << description;
        EXPECT_TRUE(run.standardError.startsWith(kFailurePrefix)) << description << ": " << run.standardError.data();
        EXPECT_GT(run.standardError.size(), kFailurePrefix.size() + 1) << description;
        EXPECT_TRUE(run.standardError.endsWith('\n')) << description;
        EXPECT_EQ(run.standardError.count('\n'), 1) << description;
        EXPECT_EQ(run.standardOutput, "") << description;
        EXPECT_EQ(fileBytes(activityFile()), before) << description;
    }
}

// An event above 8 MiB (a path of megabytes) is refused unread, told, and the file stays as it was; one just below,
// a tool's whole output beside the keys the hook reads, is recorded.
TEST_F(HookProgramTest, AnEventAboveEightMebibytesIsRefusedUnread) {
    seed({AIActivityRecord("s", "/p", AIActivityState::working, secondsAgo(120), secondsAgo(60), false, "t1")});
    const std::string before = fileBytes(activityFile());
    constexpr std::size_t kBound = 8 * 1024 * 1024;
    const nlohmann::json oversized = {
        {"session_id", "s"}, {"cwd", std::string(kBound, 'a')}, {"hook_event_name", "Stop"}};
    const HookRun refused = runHook(QByteArray::fromStdString(oversized.dump()));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.standardError, kFailurePrefix + QByteArray("olay 8 MiB sınırından büyük; okunmadı\n"));
    EXPECT_TRUE(fileBytes(activityFile()) == before) << "the file is left as it was";

    nlohmann::json within = nlohmann::json::parse(event("s", "Stop", "t1").toStdString());
    within["tool_response"] = "";
    within["tool_response"] = std::string(kBound - within.dump().size(), 'x');
    ASSERT_EQ(within.dump().size(), kBound);
    const HookRun recorded = runHook(QByteArray::fromStdString(within.dump()));
    EXPECT_EQ(recorded.exitCode, 0) << recorded.standardError.data();
    EXPECT_EQ(stored().at("s").state, AIActivityState::ready);
}

// A stored field holds at most 4096 bytes, the longest path Linux gives a working folder: a longer one is refused,
// told, and the file stays as it was.
TEST_F(HookProgramTest, AFieldLongerThanAPathIsRefusedAndTheLongestPathIsRecorded) {
    seed({AIActivityRecord("s", "/p", AIActivityState::working, secondsAgo(120), secondsAgo(60), false, "t1")});
    const std::string before = fileBytes(activityFile());
    const std::string longest(4096, 'a');
    const std::vector<std::tuple<const char*, nlohmann::json, QByteArray>> refusals = {
        {"cwd", {{"session_id", "s"}, {"cwd", longest + "b"}, {"hook_event_name", "Stop"}}, "\"cwd\""},
        {"session", {{"session_id", longest + "b"}, {"cwd", "/p"}, {"hook_event_name", "Stop"}}, "\"session_id\""},
        {"turn",
         {{"session_id", "s"}, {"cwd", "/p"}, {"hook_event_name", "Stop"}, {"turn_id", longest + "b"}},
         "\"turn_id\""},
    };
    for (const auto& [description, input, field] : refusals) {
        const HookRun run = runHook(QByteArray::fromStdString(input.dump()));
        EXPECT_EQ(run.exitCode, 1) << description;
        EXPECT_EQ(run.standardError, kFailurePrefix + field + QByteArray(" 4096 bayttan uzun; olay kaydedilmedi\n"))
            << description;
        EXPECT_TRUE(fileBytes(activityFile()) == before) << description;
    }
    // Within the bound, but six bytes in the file for each control character: the record would be 24 KiB.
    const nlohmann::json escaped = {
        {"session_id", "s"}, {"cwd", std::string(4096, '\x01')}, {"hook_event_name", "Stop"}};
    const HookRun tooLarge = runHook(QByteArray::fromStdString(escaped.dump()));
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_EQ(tooLarge.standardError, kFailurePrefix + QByteArray("kayıt dosyada 16 KiB sınırını aşardı; yazılmadı\n"));
    EXPECT_TRUE(fileBytes(activityFile()) == before);
    const nlohmann::json within = {
        {"session_id", "s"}, {"cwd", "/" + longest.substr(1)}, {"hook_event_name", "Stop"}, {"turn_id", "t1"}};
    const HookRun recorded = runHook(QByteArray::fromStdString(within.dump()));
    EXPECT_EQ(recorded.exitCode, 0) << recorded.standardError.data();
    EXPECT_EQ(stored().at("s").projectPath, within["cwd"].get<std::string>());
}

// A file an earlier version let grow (records of megabytes, more than the file's bound of records of kilobytes)
// shrinks at the next event to its bounds: each record within 16 KiB, the most recently updated within 8 MiB in all.
// Whether the hook copies the other records as written or decodes the file whole.
TEST_F(HookProgramTest, AFileGrownBeyondItsBoundsShrinksToThemAtTheNextEvent) {
    for (const bool asTheEncoderWrites : {true, false}) {
        SCOPED_TRACE(asTheEncoderWrites ? "records copied as written" : "file decoded whole");
        AIActivityEnvelope grown;
        const ActivityTime now = wholeSeconds(std::chrono::system_clock::now());
        const auto add = [&](const std::string& id, std::size_t pathBytes, int age) {
            grown.records.insert_or_assign(
                id, AIActivityRecord(id, "/" + std::string(pathBytes, 'd'), AIActivityState::ready, std::nullopt,
                                     now - std::chrono::seconds(age), true, "t"));
        };
        for (int i = 0; i < 12; ++i) add("büyük-" + std::to_string(i), 1024 * 1024, 10);
        // Each a second older than the one before, 9 MB in all.
        constexpr int kMiddling = 1100;
        for (int i = 0; i < kMiddling; ++i) add("orta-" + std::to_string(1000 + i), 8000, 100 + i);
        const std::string written = encodeEnvelopeText(grown);
        putBytes(activityFile(), asTheEncoderWrites ? written : written + "\n");

        const HookRun run = runHook(event("yeni", "Stop"));
        EXPECT_EQ(run.exitCode, 0) << run.standardError.data();
        const auto records = stored();
        // The records' own bytes, and the separators between them.
        EXPECT_LE(fileBytes(activityFile()).size(), Store::maxRecordsBytes + 6 * records.size() + 64);
        EXPECT_EQ(records.count("yeni"), 1u);
        EXPECT_EQ(records.count("büyük-0"), 0u);
        // The most recently updated stay, the oldest go.
        int kept = 0;
        while (kept < kMiddling && records.count("orta-" + std::to_string(1000 + kept))) ++kept;
        EXPECT_GT(kept, 900);
        EXPECT_LT(kept, kMiddling);
        EXPECT_EQ(records.size(), static_cast<std::size_t>(kept) + 1) << "no older one is kept past a newer one gone";
    }
}

TEST_F(HookProgramTest, AFileThatDoesNotDecodeIsKeptAsideAndTheEventIsRecordedInANewOne) {
    const AIActivityRecord earlier("earlier", "/p", AIActivityState::working, secondsAgo(120), secondsAgo(60), false);
    seed({earlier});
    const std::string whole = fileBytes(activityFile());
    std::string wrongType = whole;
    wrongType.replace(wrongType.find("\"unread\": false"), 15, "\"unread\": \"no\"");
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"cut off", whole.substr(0, whole.size() / 2)},
        {"a field of the wrong type", wrongType},
        {"empty", ""},
    };
    for (const auto& [description, damaged] : damages) {
        SCOPED_TRACE(description);
        std::filesystem::remove_all(dataDir());
        putBytes(dataDir() / "ai-activity.json.damaged", "damaged before");
        putBytes(activityFile(), damaged);

        const HookRun run = runHook(event("s", "Stop", "t1"));
        EXPECT_EQ(run.exitCode, 0);
        const std::string keptAt = activityFile().string() + ".damaged.1";
        const QByteArray notice =
            QByteArray::fromStdString("Velnar AI durum dosyası çözülemedi ve " + keptAt + " olarak saklandı: ");
        EXPECT_TRUE(run.standardError.startsWith(notice)) << run.standardError.data();
        EXPECT_TRUE(run.standardError.endsWith('\n'));
        EXPECT_EQ(run.standardError.count('\n'), 1);
        EXPECT_EQ(fileBytes(keptAt), damaged);
        EXPECT_EQ(fileBytes(dataDir() / "ai-activity.json.damaged"), "damaged before");
        const auto records = stored();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records.at("s").state, AIActivityState::ready);
    }
}

TEST_F(HookProgramTest, WhatAKilledHookLeftBehindIsRemoved) {
    const QString file = QString::fromStdString(activityFile().string());
    std::filesystem::create_directories(dataDir());
    const QString stale = putStaleTemporary(file);
    // This test process runs on, so its temporary may still become the file.
    const QString running = temporaryOf(file, QCoreApplication::applicationPid());
    putBytes(running.toStdString(), "being written");
    EXPECT_EQ(runHook(event("s", "Stop", "t1")).exitCode, 0);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
}

TEST_F(HookProgramTest, ADataDirectoryThatCannotBeCreatedFails) {
    const auto blocker = std::filesystem::path(environment.path().toStdString()) / "plain-file";
    putBytes(blocker, "x");
    environment.set("TAVLO_DATA_DIR", QByteArray::fromStdString((blocker / "data").string()));
    const HookRun run = runHook(event("s", "Stop"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.startsWith(kFailurePrefix)) << run.standardError.data();
    EXPECT_TRUE(run.standardError.endsWith('\n'));
    EXPECT_EQ(fileBytes(blocker), "x");
}

TEST_F(HookProgramTest, TheFoldersAndFilesTheHookMakesAreTheUsersAloneWhateverTheUmask) {
    // No TAVLO_DATA_DIR: the hook makes the default data folder, and a data
    // home not there yet with it, as on a new account.
    environment.unset("TAVLO_DATA_DIR");
    const auto dataHome = std::filesystem::path(environment.homeDir().toStdString()) / "new-data-home";
    environment.set("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
    const ScopedUmask usual(022);
    ASSERT_EQ(runHook(event("s", "UserPromptSubmit", "t1")).exitCode, 0);
    EXPECT_EQ(modesBelow(dataHome),
              (std::map<std::string, mode_t>{
                  {".", 0700}, {"tavlo", 0700}, {"tavlo/ai-activity.json", 0600}, {"tavlo/ai-activity.lock", 0600}}));
}

// An earlier version left the default data folder open to others: an event narrows what it touches, the folder and
// the activity files, and leaves the rest to tavlo's start; a folder the user named stays as the user made it.
TEST_F(HookProgramTest, AnEventMakesTheDefaultDataFolderAndItsOwnFilesPrivateButNotAFolderTheUserNamed) {
    const ScopedUmask usual(022);
    const auto dataHome = std::filesystem::path(environment.homeDir().toStdString()) / "old-data-home";
    const auto leftOpen = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), 0755);
        for (const char* name : {"items.json", "ai-activity.lock"}) {
            putBytes(folder / name, "");
            ::chmod((folder / name).c_str(), 0644);
        }
    };
    leftOpen(dataHome / "tavlo");
    leftOpen(dataDir());

    ASSERT_EQ(runHook(event("named", "Stop")).exitCode, 0);
    EXPECT_EQ(modesBelow(dataDir()),
              (std::map<std::string, mode_t>{
                  {".", 0755}, {"items.json", 0644}, {"ai-activity.json", 0600}, {"ai-activity.lock", 0644}}));

    environment.unset("TAVLO_DATA_DIR");
    environment.set("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
    const HookRun run = runHook(event("default", "Stop"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QByteArray());
    EXPECT_EQ(modesBelow(dataHome / "tavlo"),
              (std::map<std::string, mode_t>{
                  {".", 0700}, {"items.json", 0644}, {"ai-activity.json", 0600}, {"ai-activity.lock", 0600}}));
}

TEST_F(HookProgramTest, SixtyFourSimultaneousSessionsAreAllRecorded) {
    constexpr int kSessions = 64;
    // All processes start first and wait for their input, so their updates overlap.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < kSessions; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QString::fromUtf8(tavlo::build_paths::kHookProgram), {});
    }
    for (auto& process : processes) ASSERT_TRUE(process->waitForStarted(kTimeoutMs));
    for (int i = 0; i < kSessions; ++i) {
        // QProcess writes from its event loop; flush now so no process waits for the previous ones.
        processes[i]->write(event("session-" + std::to_string(i), i % 2 ? "Stop" : "UserPromptSubmit"));
        ASSERT_TRUE(processes[i]->waitForBytesWritten(kTimeoutMs));
        processes[i]->closeWriteChannel();
    }
    for (auto& process : processes) EXPECT_EQ(finish(*process).exitCode, 0);
    const auto records = Store::load().records;
    EXPECT_EQ(records.size(), static_cast<std::size_t>(kSessions));
    for (int i = 0; i < kSessions; ++i) {
        const std::string id = "session-" + std::to_string(i);
        ASSERT_EQ(records.count(id), 1u) << id;
        EXPECT_EQ(records.at(id).state, i % 2 ? AIActivityState::ready : AIActivityState::working);
    }
}

TEST_F(HookProgramTest, AHookWaitsWhileAnotherProcessHoldsTheLock) {
    // lockf locks belong to a process, so this test process holding it blocks the hook.
    const auto lockPath = dataDir() / "ai-activity.lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::lockf(lock, F_LOCK, 0), 0);

    auto hook = startHook(event("s", "Stop", "t1"));
    EXPECT_FALSE(hook->waitForFinished(300));
    EXPECT_EQ(hook->state(), QProcess::Running);
    EXPECT_FALSE(std::filesystem::exists(activityFile()));

    ASSERT_EQ(::lockf(lock, F_ULOCK, 0), 0);
    ::close(lock);
    EXPECT_EQ(finish(*hook).exitCode, 0);
    EXPECT_EQ(stored().at("s").state, AIActivityState::ready);
}

namespace {
constexpr bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}
}  // namespace

// The C library is the system's own, so the account lookup behind a missing HOME loads the name-service modules of
// the glibc installed now; the C++ runtime is linked in, so the loader maps nothing more for an event than for
// /bin/true.
TEST(HookProgramLinking, TheCLibraryIsTheSystemsAndTheCxxRuntimeIsLinkedIn) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), QStringLiteral("--program-headers"), QStringLiteral("--wide"),
                   QString::fromUtf8(tavlo::build_paths::kHookProgram)});
    ASSERT_TRUE(readelf.waitForFinished(kTimeoutMs));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    const QString headers = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    EXPECT_TRUE(headers.contains(QStringLiteral("Requesting program interpreter"))) << "started by the loader";
    QStringList needed;
    static const QRegularExpression neededLine(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    for (auto match = neededLine.globalMatch(headers); match.hasNext();) needed << match.next().captured(1);
    EXPECT_TRUE(needed.contains(QStringLiteral("libc.so.6"))) << needed.join(u' ').toStdString();
    // glibc's own parts: the C library, its mathematics and the loader, which maps itself anyway.
    static const QRegularExpression glibc(
        QStringLiteral("^(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-\\w.]*\\.so\\.\\d+)$"));
    // A sanitized build links the sanitizers' runtimes into every program, the hook too.
    static const QRegularExpression sanitizers(QStringLiteral("^lib(asan|ubsan|lsan)\\.so\\.\\d+$"));
    for (const QString& library : needed) {
        if (sanitizedBuild() && sanitizers.match(library).hasMatch()) continue;
        EXPECT_TRUE(glibc.match(library).hasMatch()) << "beyond the C library: " << library.toStdString();
    }
}
