#include <gtest/gtest.h>

#include <QFile>

#include "assistant/tools/ZiboBrowsers.h"
#include "core/Preferences.h"
#include "support/ApplicationsTree.h"

namespace tavlo::assistant {
namespace {

const QByteArray kWebHandler = "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n";

class BrowsersTest : public ::testing::Test {
protected:
    BrowsersTest() {
        using test::ApplicationsTree;
        ApplicationsTree::write(tree.systemFolder() + "/google-chrome.desktop",
                                ApplicationsTree::entry("Google Chrome", kWebHandler));
        ApplicationsTree::write(tree.systemFolder() + "/firefox.desktop",
                                ApplicationsTree::entry("Firefox", "Name[tr]=Firefox Tarayıcı\n" + kWebHandler));
        ApplicationsTree::write(tree.userFolder() + "/chromium.desktop",
                                ApplicationsTree::entry("Chromium", kWebHandler));
        ApplicationsTree::write(tree.systemFolder() + "/editor.desktop",
                                ApplicationsTree::entry("Metin Düzenleyici", "MimeType=text/plain;\n"));
        ApplicationsTree::write(tree.systemFolder() + "/url-helper.desktop",
                                ApplicationsTree::entry("Adres Yardımcısı", "NoDisplay=true\n" + kWebHandler));
        ApplicationsTree::write(tree.systemFolder() + "/tavlo.desktop", ApplicationsTree::entry("Tavlo", kWebHandler));
    }

    ZiboBrowsers browsers() {
        return ZiboBrowsers(*preferences, platform::ApplicationFolders::fromEnvironment(), "tavlo.desktop", {"tr"});
    }
    static QStringList names(const QList<ZiboBrowsers::Browser>& list) {
        QStringList result;
        for (const auto& browser : list) result.append(browser.name);
        return result;
    }
    QString stored() const { return preferences->string(ZiboBrowsers::preference.name).value_or("<none>"); }

    test::TemporaryEnvironment environment;
    test::ApplicationsTree tree{environment};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
};

TEST_F(BrowsersTest, InstalledAreTheHttpsHandlersByName) {
    const QList<ZiboBrowsers::Browser> installed = browsers().installed();
    EXPECT_EQ(names(installed), (QStringList{"Chromium", "Firefox Tarayıcı", "Google Chrome"}));
    EXPECT_EQ(installed[0],
              (ZiboBrowsers::Browser{"Chromium", "chromium.desktop", tree.userFolder() + "/chromium.desktop"}));
}

TEST_F(BrowsersTest, ChoosesByName) {
    const struct {
        std::optional<QString> name;
        QString expected;  // empty: nothing, the desktop's default
    } cases[] = {
        {"Google Chrome", "Google Chrome"},
        {"  GOOGLE chrome\n", "Google Chrome"},
        {"chrome", "Google Chrome"},
        {"chrome browser", "Google Chrome"},
        {"chrom", "Chromium"},  // both match; the first by name wins
        {"firefox", "Firefox Tarayıcı"},
        {"safari", ""},
        {"   ", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        preferences->remove(ZiboBrowsers::preference.name);
        const auto chosen = browsers().choose(c.name);
        EXPECT_EQ(chosen ? chosen->name : QString(), c.expected) << c.name.value_or("<none>").toStdString();
        EXPECT_EQ(stored(), chosen ? chosen->bundleID : "<none>") << c.name.value_or("<none>").toStdString();
    }
}

TEST_F(BrowsersTest, TheFirstNamedBrowserBecomesThePreferredOne) {
    ZiboBrowsers lookup = browsers();
    EXPECT_EQ(lookup.preferred(), std::nullopt);
    EXPECT_EQ(lookup.choose(QStringLiteral("firefox"))->name, "Firefox Tarayıcı");
    EXPECT_EQ(lookup.choose(QStringLiteral("chromium"))->name, "Chromium");
    EXPECT_EQ(stored(), "firefox.desktop");
    EXPECT_EQ(lookup.preferred()->name, "Firefox Tarayıcı");
    EXPECT_EQ(lookup.choose(QStringLiteral("opera"))->name, "Firefox Tarayıcı");
    EXPECT_EQ(lookup.choose(QStringLiteral(""))->name, "Firefox Tarayıcı");

    // A preferred browser that was removed gives the desktop's default.
    QFile::remove(tree.systemFolder() + "/firefox.desktop");
    EXPECT_EQ(lookup.preferred(), std::nullopt);
    EXPECT_EQ(lookup.choose(QStringLiteral("opera")), std::nullopt);
    EXPECT_EQ(stored(), "firefox.desktop");
}

TEST_F(BrowsersTest, TheDesktopsDefaultComesFromMimeapps) {
    EXPECT_EQ(browsers().systemDefault(), std::nullopt);
    test::ApplicationsTree::write(environment.homeDir() + "/.config/mimeapps.list",
                                  "[Default Applications]\nx-scheme-handler/https=firefox.desktop;\n");
    EXPECT_EQ(browsers().systemDefault()->bundleID, "firefox.desktop");
}

}  // namespace
}  // namespace tavlo::assistant
