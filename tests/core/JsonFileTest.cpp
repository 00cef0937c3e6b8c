#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "core/JsonFile.h"
#include "support/StaleTemporary.h"

using tavlo::core::FilePrivacy;
using tavlo::core::JsonFileRead;
using tavlo::core::PreservingJsonFile;
using tavlo::core::readJsonFile;
using tavlo::test::contentOf;
using tavlo::test::putFile;
using tavlo::test::unixModeOf;

namespace {

QJsonDocument documentWith(const char* key, int value) {
    return QJsonDocument(QJsonObject{{key, value}});
}

class JsonFileTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return folder.filePath(relative); }
    QTemporaryDir folder;
};

}  // namespace

TEST_F(JsonFileTest, ReadTellsMissingUnreadableDamagedAndLoadedApart) {
    using State = JsonFileRead::State;
    EXPECT_EQ(readJsonFile(at("absent.json")).state, State::Missing);

    ASSERT_TRUE(QDir().mkdir(at("folder.json")));
    const auto folderRead = readJsonFile(at("folder.json"));
    EXPECT_EQ(folderRead.state, State::Unreadable);
    EXPECT_FALSE(folderRead.error.isEmpty());

    const std::pair<const char*, State> contents[] = {
        {"", State::Damaged},         {"{\"a\": 1", State::Damaged}, {"42", State::Damaged},
        {"not json", State::Damaged}, {"{\"a\": 1}", State::Loaded}, {"[1, 2]", State::Loaded},
    };
    for (const auto& [content, expected] : contents) {
        SCOPED_TRACE(content);
        putFile(at("file.json"), content);
        const auto read = readJsonFile(at("file.json"));
        EXPECT_EQ(read.state, expected);
        EXPECT_EQ(read.error.isEmpty(), expected == State::Loaded);
    }
    EXPECT_EQ(readJsonFile(at("file.json")).document.array().size(), 2);
}

TEST_F(JsonFileTest, DamagedFileIsKeptUntilMovedAside) {
    putFile(at("store.json"), "{ torn");
    PreservingJsonFile file(at("store.json"));
    EXPECT_EQ(file.load().state, JsonFileRead::State::Damaged);
    EXPECT_TRUE(file.isPreserving());

    const auto refused = file.write(documentWith("a", 1));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.contains("refusing to overwrite")) << refused.error.toStdString();
    EXPECT_EQ(contentOf(at("store.json")), "{ torn");

    ASSERT_TRUE(file.moveDamagedAside(at("store.json.damaged")));
    EXPECT_FALSE(file.isPreserving());
    EXPECT_EQ(contentOf(at("store.json.damaged")), "{ torn");
    ASSERT_TRUE(file.write(documentWith("a", 1)));
    EXPECT_EQ(readJsonFile(at("store.json")).document.object().value("a").toInt(), 1);
}

TEST_F(JsonFileTest, ContentTheCallerCannotDecodeIsKeptUntilOverwriteIsAccepted) {
    putFile(at("store.json"), R"({"version": 99})");
    PreservingJsonFile file(at("store.json"));
    ASSERT_EQ(file.load().state, JsonFileRead::State::Loaded);
    EXPECT_FALSE(file.isPreserving());

    file.markDamaged("version: unsupported");
    EXPECT_EQ(file.preservedReason(), "version: unsupported");
    EXPECT_FALSE(file.write(documentWith("version", 1)));
    EXPECT_EQ(contentOf(at("store.json")), R"({"version": 99})");

    file.acceptOverwrite();
    ASSERT_TRUE(file.write(documentWith("version", 1)));
    EXPECT_EQ(readJsonFile(at("store.json")).document.object().value("version").toInt(), 1);
}

TEST_F(JsonFileTest, FailedMoveKeepsProtectingTheFile) {
    putFile(at("store.json"), "garbage");
    putFile(at("store.json.damaged"), "older garbage");
    PreservingJsonFile file(at("store.json"));
    file.load();
    EXPECT_FALSE(file.moveDamagedAside(at("store.json.damaged")));
    EXPECT_TRUE(file.isPreserving());
    EXPECT_FALSE(file.write(documentWith("a", 1)));
    EXPECT_EQ(contentOf(at("store.json")), "garbage");
    EXPECT_EQ(contentOf(at("store.json.damaged")), "older garbage");
}

TEST_F(JsonFileTest, MissingFileIsWrittenWithTheRequestedPrivacy) {
    PreservingJsonFile file(at("private/history.json"), FilePrivacy::Private);
    EXPECT_EQ(file.load().state, JsonFileRead::State::Missing);
    ASSERT_TRUE(file.write(documentWith("n", 3), QJsonDocument::Compact));
    EXPECT_EQ(contentOf(at("private/history.json")), R"({"n":3})");
    EXPECT_EQ(unixModeOf(at("private/history.json")), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(JsonFileTest, LoadingRemovesWhatAKilledWriterLeftBehind) {
    putFile(at("store.json"), R"({"n":1})");
    tavlo::test::putStaleTemporary(at("store.json"));
    PreservingJsonFile file(at("store.json"));
    EXPECT_EQ(file.load().state, JsonFileRead::State::Loaded);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.json"});
}
