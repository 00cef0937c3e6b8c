#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "assistant/tools/ZiboFolders.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::assistant {
namespace {

TEST(NamedFolders, WordsFromTheUsersFolders) {
    test::TemporaryEnvironment environment;
    const QString home = environment.homeDir();
    QDir().mkpath(home + "/.config");
    QFile dirs(home + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(
        "XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\nXDG_VIDEOS_DIR=\"$HOME/Videolar\"\n"
        "XDG_MUSIC_DIR=\"$HOME/Müzik\"\nXDG_PICTURES_DIR=\"$HOME/Resimler\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\nXDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n");
    dirs.close();
    environment.set("XDG_CONFIG_HOME", (home + "/.config").toUtf8());

    const struct {
        QString word;
        std::optional<QString> expected;
    } cases[] = {
        {"downloads", home + "/İndirilenler"},  // named whether or not it exists
        {"movies", home + "/Videolar"},
        {"music", home + "/Müzik"},
        {"pictures", home + "/Resimler"},
        {"documents", home + "/Belgeler"},
        {"desktop", home + "/Masaüstü"},
        {"home", home},
        {"applications", "/usr/share/applications"},
        {"icloud_drive", std::nullopt},
        {"Downloads", std::nullopt},
        {" downloads", std::nullopt},
        {"videos", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ZiboFolders::url(c.word), c.expected) << c.word.toStdString();

    const QString drive = home + "/Library/Mobile Documents/com~apple~CloudDocs";
    QDir().mkpath(drive);
    EXPECT_EQ(ZiboFolders::url("icloud_drive"), drive);
}

}  // namespace
}  // namespace tavlo::assistant
