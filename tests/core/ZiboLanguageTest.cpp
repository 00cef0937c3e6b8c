#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "platform/memory/MemoryProcessLauncher.h"

using tavlo::core::Localization;
using tavlo::core::Preferences;
using tavlo::core::ZiboLanguage;
using tavlo::core::ZiboLanguageSettings;
namespace ZiboStoredText = tavlo::core::ZiboStoredText;

namespace {

struct LanguageWorld {
    std::unique_ptr<Preferences> preferences = Preferences::inMemory();
    QStringList systemLanguages;
    QString runningInterface = "tr";
    ZiboLanguageSettings settings{*preferences, [this] { return systemLanguages; },
                                  [this] { return runningInterface; }};

    QByteArray header() const {
        QNetworkRequest request(QUrl("http://127.0.0.1/api/profile"));
        request.setRawHeader("X-Zibo-Language", "stale");
        tavlo::core::setZiboLanguage(request, settings.code());
        return request.rawHeader("X-Zibo-Language");
    }
};

struct LanguageCase {
    const char* name;
    std::optional<QString> stored;
    QStringList systemLanguages;
    QString runningInterface;
    QString code;
    QString locale;
    bool needsRelaunch;
};

}  // namespace

TEST(ZiboLanguageTest, CodeLocaleHeaderAndRelaunchFollowTheChoiceAndTheSystem) {
    const LanguageCase cases[] = {
        {"no choice, Turkish then English system", {}, {"tr-TR", "en-US"}, "tr", "tr", "tr_TR", false},
        {"no choice, German system", {}, {"de-DE"}, "tr", "en", "en_US", true},
        {"upper-case stored value counts as system", "TR", {"de-DE"}, "en", "en", "en_US", false},
        {"stored system", "system", {"tr_TR.UTF-8"}, "tr", "tr", "tr_TR", false},
        {"no language information at all", {}, {}, "tr", "tr", "tr_TR", false},
        {"prefix test is case-sensitive", {}, {"TR-tr"}, "tr", "en", "en_US", true},
        {"English chosen over a Turkish system", "en", {"tr-TR"}, "tr", "en", "en_US", true},
        {"Turkish chosen, interface running English", "tr", {"en-US"}, "en", "tr", "tr_TR", true},
        {"unknown running interface counts as Turkish", "tr", {"en-US"}, "", "tr", "tr_TR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageWorld world;
        if (c.stored) world.preferences->set(ZiboLanguage::choicePreference.name, *c.stored);
        world.systemLanguages = c.systemLanguages;
        world.runningInterface = c.runningInterface;
        EXPECT_EQ(world.settings.code(), c.code);
        EXPECT_EQ(world.settings.locale().name(), c.locale);
        EXPECT_EQ(world.settings.needsRelaunch(), c.needsRelaunch);
        EXPECT_EQ(world.header(), c.code.toLatin1());
    }
}

TEST(ZiboLanguageTest, StoredValueOfAnotherTypeCountsAsSystem) {
    LanguageWorld world;
    world.preferences->set(ZiboLanguage::choicePreference.name, qint64(1));
    EXPECT_EQ(world.settings.choice(), ZiboLanguage::System);
}

TEST(ZiboLanguageTest, ApplyStoresTheChoiceAndTheInterfaceOverride) {
    LanguageWorld world;
    world.systemLanguages = {"tr-TR"};
    ASSERT_FALSE(world.settings.needsRelaunch());

    world.settings.apply(ZiboLanguage::En);
    EXPECT_TRUE(world.settings.needsRelaunch());
    EXPECT_EQ(world.header(), "en");
    EXPECT_EQ(world.preferences->string("ziboLanguage"), "en");
    EXPECT_EQ(world.preferences->stringList("AppleLanguages"), QStringList{"en"});
    EXPECT_EQ(world.settings.startupInterfaceCode(), "en");

    world.settings.apply(ZiboLanguage::Tr);
    EXPECT_EQ(world.preferences->stringList("AppleLanguages"), QStringList{"tr"});

    world.settings.apply(ZiboLanguage::System);
    EXPECT_EQ(world.preferences->string("ziboLanguage"), "system");
    EXPECT_FALSE(world.preferences->contains("AppleLanguages"));
    EXPECT_EQ(world.settings.startupInterfaceCode(), "tr");
    EXPECT_FALSE(world.settings.needsRelaunch());
}

TEST(ZiboLanguageTest, CasesKeepTheirTextsAndOrder) {
    QStringList raw, titles;
    for (ZiboLanguage language : ZiboLanguage::allCases()) {
        raw << language.rawValue();
        titles << language.title();
        EXPECT_EQ(language.id(), language.rawValue());
    }
    EXPECT_EQ(raw, (QStringList{"system", "tr", "en"}));
    EXPECT_EQ(titles.mid(1), (QStringList{QString::fromUtf8("Türkçe"), "English"}));
    EXPECT_EQ(titles[0], tavlo::core::localized("Sistem dili"));
    EXPECT_EQ(ZiboLanguage::fromRawValue("en"), ZiboLanguage::En);
    EXPECT_FALSE(ZiboLanguage::fromRawValue("EN").has_value());
    EXPECT_EQ(ZiboLanguage::headerName(), "X-Zibo-Language");
}

TEST(ZiboLanguageTest, SystemLanguagesComeFromTheEnvironmentInGettextOrder) {
    struct EnvironmentCase {
        const char* name;
        QByteArray language, lcAll, lcMessages, lang;
        QString first;
    };
    const EnvironmentCase cases[] = {
        {"LANGUAGE list wins", "tr:en", "", "", "de_DE.UTF-8", "tr"},
        {"LC_ALL before LC_MESSAGES and LANG", "", "de_DE.UTF-8", "tr_TR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"},
        {"LC_MESSAGES before LANG", "", "", "tr_TR.UTF-8", "en_US.UTF-8", "tr_TR.UTF-8"},
        {"C names no language", ":C:", "C.UTF-8", "POSIX", "en_GB", "en_GB"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<QByteArray> saved[4];
    for (int i = 0; i < 4; ++i) {
        if (qEnvironmentVariableIsSet(names[i])) saved[i] = qgetenv(names[i]);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 4; ++i) qputenv(names[i], values[i]);
        const QStringList languages = tavlo::core::systemLanguagesFromEnvironment();
        ASSERT_FALSE(languages.isEmpty());
        EXPECT_EQ(languages.first(), c.first);
        EXPECT_FALSE(languages.contains("C.UTF-8") || languages.contains("POSIX") || languages.contains("C"));
    }
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) {
            qputenv(names[i], *saved[i]);
        } else {
            qunsetenv(names[i]);
        }
    }
}

TEST(ZiboLanguageTest, RelaunchQuitsOnlyWhenTheShellStarted) {
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "shell started" : "shell failed to start");
        tavlo::platform::MemoryProcessLauncher launcher;
        launcher.succeeds = started;
        int quits = 0;
        const bool relaunched =
            tavlo::core::relaunchProgram("/opt/tavlo dir/bin/tavlo; rm -rf ~", 4242, launcher, [&] { ++quits; });
        EXPECT_EQ(relaunched, started);
        EXPECT_EQ(quits, started ? 1 : 0);
        ASSERT_EQ(launcher.starts.size(), 1);
        EXPECT_EQ(launcher.starts[0].program, "/bin/sh");
        // The path travels as $0 and the process to wait for as $1, so no character can change the shell text.
        EXPECT_EQ(launcher.starts[0].arguments,
                  (QStringList{"-c", "while kill -0 \"$1\" 2>/dev/null; do sleep 0.1; done; exec \"$0\"",
                               "/opt/tavlo dir/bin/tavlo; rm -rf ~", "4242"}));
    }
}

TEST(ZiboLanguageTest, TheRelaunchedProgramStartsOnlyAfterTheOldProcessEnded) {
    // A new instance started while the old one still runs would hand itself over to it and be lost.
    QProcess old;
    old.start(QStringLiteral("sleep"), {QStringLiteral("0.5")});
    ASSERT_TRUE(old.waitForStarted());
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("marker"));
    const QString program = folder.filePath(QStringLiteral("tavlo"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nif kill -0 %1 2>/dev/null; then echo early; else echo after; fi > '%2'\n")
                .arg(old.processId())
                .arg(marker)
                .toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    tavlo::platform::MemoryProcessLauncher launcher;
    ASSERT_TRUE(tavlo::core::relaunchProgram(program, old.processId(), launcher, [] {}));
    QProcess helper;
    helper.start(launcher.starts[0].program, launcher.starts[0].arguments);
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return helper.state() == QProcess::NotRunning; }, 10000));
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), QByteArray("after"));
    EXPECT_EQ(old.state(), QProcess::NotRunning);
}

TEST(ZiboStoredTextTest, ShowsStoredDefaultNamesInTheInterfaceLanguage) {
    const struct {
        QString stored;
        QString turkish;
        QString english;
    } cases[] = {
        {"Gelenler", "Gelenler", "Inbox"},
        {QString::fromUtf8("Tümü"), QString::fromUtf8("Tümü"), "All"},
        {QString::fromUtf8("Diğer"), QString::fromUtf8("Diğer"), "Other"},
        {"gelenler", "gelenler", "gelenler"},
        {"Inbox", "Inbox", "Inbox"},
        {"", "", ""},
    };
    Localization turkish("tr");
    Localization english("en");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ZiboStoredText::display(c.stored, turkish), c.turkish);
        EXPECT_EQ(ZiboStoredText::display(c.stored, english), c.english);
    }
}
