#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <thread>

#include "TestFiles.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "support/FileSizeLimit.h"
#include "support/LogLines.h"

using tavlo::core::Preferences;
using tavlo::test::contentOf;
using tavlo::test::putFile;

namespace {

class PreferencesFileTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return folder.filePath(relative); }
    QString path() const { return at("config/preferences.json"); }
    QJsonObject fileObject() const { return QJsonDocument::fromJson(contentOf(path())).object(); }

    QTemporaryDir folder;
};

}  // namespace

TEST(Preferences, KeepsTheStoredTypeAndTellsAbsentFromOtherTypes) {
    auto preferences = Preferences::inMemory();
    preferences->set("flag", false);
    preferences->set("count", 3);
    preferences->set("ratio", 0.5);
    preferences->set("name", "Zeynep");
    preferences->set("tags", QStringList{"a", "b"});
    preferences->set("list", QJsonArray{"a", "b"});
    preferences->set("layout", QJsonObject{{"x", 1}});
    preferences->set("blob", QByteArray("\x00\xff", 2));

    EXPECT_EQ(preferences->boolean("flag"), false);
    EXPECT_TRUE(preferences->contains("flag"));
    EXPECT_FALSE(preferences->contains("missing"));
    EXPECT_EQ(preferences->boolean("missing"), std::nullopt);

    // Nothing is converted between types, except that an integer reads as a real.
    EXPECT_EQ(preferences->integer("flag"), std::nullopt);
    EXPECT_EQ(preferences->boolean("count"), std::nullopt);
    EXPECT_EQ(preferences->integer("count"), 3);
    EXPECT_EQ(preferences->real("count"), 3.0);
    EXPECT_EQ(preferences->integer("ratio"), std::nullopt);
    EXPECT_EQ(preferences->real("ratio"), 0.5);
    EXPECT_EQ(preferences->string("name"), "Zeynep");
    EXPECT_EQ(preferences->bytes("name"), std::nullopt);
    EXPECT_EQ(preferences->stringList("tags"), QStringList({"a", "b"}));
    EXPECT_EQ(preferences->json("tags"), std::nullopt);
    EXPECT_EQ(preferences->stringList("list"), std::nullopt);
    EXPECT_EQ(preferences->json("list"), QJsonValue(QJsonArray{"a", "b"}));
    EXPECT_EQ(preferences->json("layout"), QJsonValue(QJsonObject{{"x", 1}}));
    EXPECT_EQ(preferences->bytes("blob"), QByteArray("\x00\xff", 2));
    EXPECT_EQ(preferences->string("blob"), std::nullopt);

    preferences->remove("flag");
    EXPECT_FALSE(preferences->contains("flag"));
}

TEST(Preferences, SignalsOnlyRealChanges) {
    auto preferences = Preferences::inMemory();
    QSignalSpy spy(preferences.get(), &Preferences::changed);
    const auto changesAfter = [&](const std::function<void()>& step) {
        spy.clear();
        step();
        return spy.count();
    };

    EXPECT_EQ(changesAfter([&] { preferences->set("k", true); }), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "k");
    EXPECT_EQ(changesAfter([&] { preferences->set("k", true); }), 0);
    EXPECT_EQ(changesAfter([&] { preferences->set("k", 1); }), 1) << "same truth, another type";
    EXPECT_EQ(changesAfter([&] { preferences->set("k", qint64(1)); }), 0);
    EXPECT_EQ(changesAfter([&] { preferences->set("k", 1.0); }), 1);
    EXPECT_EQ(changesAfter([&] { preferences->set("k", QJsonObject{{"a", 1}}); }), 1);
    EXPECT_EQ(changesAfter([&] { preferences->set("k", QJsonObject{{"a", 1}}); }), 0);
    EXPECT_EQ(changesAfter([&] { preferences->set("k", std::numeric_limits<double>::quiet_NaN()); }), 0);
    EXPECT_EQ(preferences->json("k"), QJsonValue(QJsonObject{{"a", 1}})) << "a NaN is refused, not stored";
    EXPECT_EQ(changesAfter([&] { preferences->remove("k"); }), 1);
    EXPECT_EQ(changesAfter([&] { preferences->remove("k"); }), 0);
}

TEST_F(PreferencesFileTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    constexpr qint64 beyondDouble = (qint64(1) << 53) + 1;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    const QByteArray blob("\x00\x01\xfe\xff binary", 11);
    {
        Preferences preferences(path());
        preferences.set("flag", false);
        preferences.set("beyondDouble", beyondDouble);
        preferences.set("largest", largest);
        preferences.set("smallest", smallest);
        preferences.set("third", 1.0 / 3.0);
        preferences.set("whole", 2.0);
        preferences.set("text", "İstanbul ğüşöç");
        preferences.set("tags", QStringList{"x", ""});
        preferences.set("list", QJsonArray{1, "two", QJsonValue::Null});
        preferences.set("layout", QJsonObject{{"big", beyondDouble}});
        preferences.set("blob", blob);
        preferences.set("emptyBlob", QByteArray());
    }
    EXPECT_EQ(fileObject().value("flag").toObject(), (QJsonObject{{"type", "bool"}, {"value", false}}));

    Preferences reloaded(path());
    EXPECT_EQ(reloaded.boolean("flag"), false);
    EXPECT_EQ(reloaded.integer("beyondDouble"), beyondDouble);
    EXPECT_EQ(reloaded.integer("largest"), largest);
    EXPECT_EQ(reloaded.integer("smallest"), smallest);
    EXPECT_EQ(reloaded.real("third"), 1.0 / 3.0);
    EXPECT_EQ(reloaded.integer("whole"), std::nullopt) << "a real stays a real even when it is whole";
    EXPECT_EQ(reloaded.real("whole"), 2.0);
    EXPECT_EQ(reloaded.string("text"), "İstanbul ğüşöç");
    EXPECT_EQ(reloaded.stringList("tags"), QStringList({"x", ""}));
    EXPECT_EQ(reloaded.json("list"), QJsonValue(QJsonArray{1, "two", QJsonValue::Null}));
    EXPECT_EQ(reloaded.json("layout")->toObject().value("big").toInteger(), beyondDouble);
    EXPECT_EQ(reloaded.bytes("blob"), blob);
    EXPECT_EQ(reloaded.bytes("emptyBlob"), QByteArray());
}

TEST_F(PreferencesFileTest, EachChangeIsOnDiskAtOnce) {
    Preferences preferences(path());
    preferences.set("language", "en");
    EXPECT_EQ(Preferences(path()).string("language"), "en");
    preferences.remove("language");
    EXPECT_FALSE(Preferences(path()).contains("language"));
    EXPECT_FALSE(fileObject().contains("language"));
}

TEST_F(PreferencesFileTest, UndecodableFileIsMovedAsideNotOverwritten) {
    const QByteArray contents[] = {
        "{ not json",
        "",
        R"({"a": {"type": "integer", "value": "7"}})",
        R"({"a": {"type": "integer", "value": 1.5}})",
        R"({"a": {"type": "colour", "value": "red"}})",
        R"({"a": {"type": "bytes", "value": "***"}})",
        R"({"a": {"type": "stringList", "value": ["x", 1]}})",
        R"({"a": true})",
        R"([1, 2])",
    };
    ASSERT_TRUE(QDir().mkpath(at("config")));
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        const QString backup = path() + ".damaged";
        QFile::remove(backup);
        putFile(path(), content);

        Preferences preferences(path());
        EXPECT_FALSE(preferences.contains("a"));
        EXPECT_EQ(contentOf(backup), content);
        preferences.set("fresh", true);
        EXPECT_EQ(Preferences(path()).boolean("fresh"), true);
    }
}

TEST_F(PreferencesFileTest, OneUndecodableKeyIsDroppedAndTheOthersAreKept) {
    const QByteArray badEntries[] = {
        R"({"type": "integer", "value": "7"})",
        R"({"type": "colour", "value": "red"})",
        R"({"type": "bytes", "value": "***"})",
        R"({"value": true})",
        R"(true)",
    };
    ASSERT_TRUE(QDir().mkpath(at("config")));
    for (const QByteArray& bad : badEntries) {
        SCOPED_TRACE(bad.toStdString());
        QFile::remove(path() + ".damaged");
        const QByteArray content = R"({"mokuOnboardingCompleted": {"type": "bool", "value": true}, "a": )" + bad +
                                   R"(, "language": {"type": "string", "value": "en"}})";
        putFile(path(), content);
        const tavlo::test::LogLines log;
        {
            Preferences preferences(path());
            EXPECT_EQ(preferences.boolean("mokuOnboardingCompleted"), true);
            EXPECT_EQ(preferences.string("language"), "en");
            EXPECT_FALSE(preferences.contains("a"));
        }
        EXPECT_NE(log.startingWith("Preference a was dropped"), "");
        EXPECT_EQ(contentOf(path() + ".damaged"), content);
        const Preferences restarted(path());
        EXPECT_EQ(restarted.boolean("mokuOnboardingCompleted"), true) << "the kept keys are saved at once";
        EXPECT_EQ(restarted.string("language"), "en");
    }
}

// Text that is no longer JSON (a write cut short, stray bytes) costs only the
// members it touches: the onboarding gate and the others that still read stay,
// and the start tells the user what was lost and where the copy is kept.
TEST_F(PreferencesFileTest, TheMembersOfADamagedFileThatStillReadAreKeptAndTheLossIsTold) {
    const QByteArray gate = R"("mokuAccountOnboardingCompleted": {"type": "bool", "value": true})";
    const QByteArray language = R"("language": {"type": "string", "value": "a, \"b\" {c}"})";
    const QByteArray contents[] = {
        "{" + gate + ", " + language + R"(, "ziboWindowOpacity": {"type": "real", "val)",
        "{" + gate + R"(, "broken": {"type": "bool", "value": tru}, )" + language + "}",
        "{" + gate + ", \x01\x02 garbage, " + language + "}",
        "{" + gate + ", " + language + "}}",
    };
    ASSERT_TRUE(QDir().mkpath(at("config")));
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QFile::remove(path() + ".damaged");
        putFile(path(), content);
        {
            const Preferences preferences(path());
            EXPECT_EQ(preferences.boolean("mokuAccountOnboardingCompleted"), true);
            EXPECT_EQ(preferences.string("language"), "a, \"b\" {c}");
            EXPECT_EQ(preferences.readReport(), "Ayarların bir kısmı okunamadı; okunabilenler korundu. Hasarlı dosya " +
                                                    path() + ".damaged olarak saklandı.");
        }
        EXPECT_EQ(contentOf(path() + ".damaged"), content);
        const Preferences restarted(path());
        EXPECT_EQ(restarted.boolean("mokuAccountOnboardingCompleted"), true) << "the kept keys are saved at once";
        EXPECT_EQ(restarted.readReport(), std::nullopt);
    }
}

TEST_F(PreferencesFileTest, ADamagedFileWithNothingReadableIsToldAsAllSettingsLost) {
    ASSERT_TRUE(QDir().mkpath(at("config")));
    putFile(path(), "{ not json");
    const Preferences preferences(path());
    EXPECT_EQ(preferences.readReport(), "Ayarlar okunamadı; tüm ayarlar varsayılana döndü. Hasarlı dosya " + path() +
                                            ".damaged olarak saklandı.");
    putFile(path(), R"({"language": {"type": "string", "value": "en"}})");
    EXPECT_EQ(Preferences(path()).readReport(), std::nullopt);
}

// The process's preferences are read while its interface language is still being chosen, from the language
// preference they hold: the report of a damaged file is made only when it is told, in the language of that moment.
TEST_F(PreferencesFileTest, TheReportOfADamagedFileIsMadeWhenToldInTheLanguageOfThatMoment) {
    ASSERT_TRUE(QDir().mkpath(at("config")));
    putFile(path(), "{ not json");
    const Preferences preferences(path());
    tavlo::core::Localization::shared().setLanguage("en");
    const std::optional<QString> english = preferences.readReport();
    tavlo::core::Localization::shared().setLanguage("tr");
    EXPECT_EQ(english,
              "The settings could not be read; every setting is back to its default. The damaged file was "
              "kept as " +
                  path() + ".damaged.");
    EXPECT_EQ(preferences.readReport(), "Ayarlar okunamadı; tüm ayarlar varsayılana döndü. Hasarlı dosya " + path() +
                                            ".damaged olarak saklandı.");
}

// What a reader sees is what the next start reads: a change the file cannot
// take is undone, reported once for any number of keys, and the report ends
// with the next write the file takes.
TEST_F(PreferencesFileTest, AChangeTheFileCannotTakeIsUndoneAndReportedUntilAWriteSucceeds) {
    Preferences preferences(path());
    preferences.set("mokuOnboardingCompleted", true);
    preferences.set("language", "tr");
    const QByteArray saved = contentOf(path());
    QSignalSpy changed(&preferences, &Preferences::changed);
    QSignalSpy notSaved(&preferences, &Preferences::notSaved);
    QSignalSpy reported(&preferences, &Preferences::saveErrorChanged);
    {
        const tavlo::test::LogLines log;
        const tavlo::test::FileSizeLimit full(16);
        EXPECT_FALSE(preferences.set("language", "en"));
        EXPECT_FALSE(preferences.set("ziboWindowOpacity", 0.8));
        EXPECT_FALSE(preferences.remove("mokuOnboardingCompleted"));
        EXPECT_NE(log.startingWith("Preference language not changed: it could not be saved"), "");
    }
    EXPECT_EQ(contentOf(path()), saved);
    EXPECT_EQ(preferences.string("language"), "tr");
    EXPECT_FALSE(preferences.contains("ziboWindowOpacity"));
    EXPECT_EQ(preferences.boolean("mokuOnboardingCompleted"), true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(notSaved.count(), 3);
    EXPECT_EQ(notSaved.at(0).at(0).toString(), "language");
    EXPECT_EQ(reported.count(), 1);
    ASSERT_TRUE(preferences.saveError());
    EXPECT_TRUE(preferences.saveError()->contains("File too large")) << preferences.saveError()->toStdString();

    EXPECT_TRUE(preferences.set("ziboWindowOpacity", 0.8));
    EXPECT_EQ(preferences.saveError(), std::nullopt);
    EXPECT_EQ(reported.count(), 2);
    EXPECT_EQ(Preferences(path()).string("language"), "tr");
    EXPECT_EQ(Preferences(path()).real("ziboWindowOpacity"), 0.8);
}

TEST_F(PreferencesFileTest, AnEarlierDamagedCopyIsKept) {
    ASSERT_TRUE(QDir().mkpath(at("config")));
    putFile(path() + ".damaged", "first damage");
    putFile(path(), "second damage");
    Preferences preferences(path());
    EXPECT_EQ(contentOf(path() + ".damaged"), "first damage");
    EXPECT_EQ(contentOf(path() + ".damaged.1"), "second damage");
}

TEST_F(PreferencesFileTest, AnUnreadableFileIsLeftAloneAndChangesAreReportedNotSaved) {
    ASSERT_TRUE(QDir().mkpath(path()));  // a folder where the file should be
    Preferences preferences(path());
    EXPECT_FALSE(preferences.set("k", 5));
    EXPECT_EQ(preferences.integer("k"), std::nullopt);
    EXPECT_TRUE(preferences.saveError());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(path() + ".damaged"));
}

// A file that cannot be read at all is named to the user, with why, and stays
// exactly as it was through every change.
TEST_F(PreferencesFileTest, AFileThatCannotBeReadAtAllIsToldByNameAndWhyAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<bool()> place;  // false: this machine cannot set the case up
        const char* why;
    };
    const QList<Case> cases = {
        {"folder", [&] { return QDir().mkpath(path()); }, "dosyanın yerinde bir klasör var"},
        {"no permission",
         [&] {
             QDir().mkpath(at("config"));
             putFile(path(), R"({"k": {"type": "integer", "value": 1}})");
             QFile(path()).setPermissions(QFile::WriteOwner);
             // Root reads whatever the mode says.
             return !QFileInfo(path()).isReadable();
         },
         "dosyayı okuma iznin yok"},
    };
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        QDir(at("config")).removeRecursively();
        if (!unreadable.place()) {
            std::printf("[ SKIPPED  ] %s: the file stays readable to this user (root)\n", unreadable.name);
            continue;
        }
        Preferences preferences(path());
        EXPECT_EQ(preferences.readReport(),
                  QStringLiteral("Ayarlar dosyası %1 okunamadı: %2. Ayarlar varsayılan değerleriyle açıldı; dosyaya "
                                 "dokunulmadı ve ayar değişiklikleri kaydedilmeyecek.")
                      .arg(path(), QString::fromUtf8(unreadable.why)));
        EXPECT_FALSE(preferences.set("k", 5));
        EXPECT_FALSE(preferences.set("other", QStringLiteral("x")));
        EXPECT_EQ(QDir(at("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"preferences.json"});
        QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (QFileInfo(path()).isFile()) {
            EXPECT_EQ(contentOf(path()), R"({"k": {"type": "integer", "value": 1}})");
        }
    }
}

TEST(Preferences, SharedStoreLivesInTheConfigHome) {
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    EXPECT_EQ(Preferences::sharedFilePath(), home.path() + "/tavlo/preferences.json");
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(Preferences, ReadsFromWorkerThreadsSeeWholeValues) {
    auto preferences = Preferences::inMemory();
    preferences->set("language", "tr");
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!done) {
                const auto language = preferences->string("language");
                if (language != "tr" && language != "en") ++torn;
            }
        });
    }
    for (int i = 0; i < 20000; ++i) preferences->set("language", i % 2 ? "en" : "tr");
    done = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(torn, 0);
}
