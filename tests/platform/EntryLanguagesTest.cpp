#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"
#include "platform/EntryLanguages.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

TEST(EntryLanguagesTest, TheLocaleComesFromTheFirstSetVariableAndLanguageListsThem) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        QStringList expected;
    };
    const Case cases[] = {
        {"", "", "tr_TR.UTF-8", "", {"tr_TR.UTF-8"}},
        {"", "de_DE.UTF-8", "tr_TR.UTF-8", "", {"de_DE.UTF-8"}},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8", "", {"fr_FR.UTF-8"}},
        {"C", "", "tr_TR.UTF-8", "", {}},  // C means no translation, whatever LANG says
        {"", "POSIX", "tr_TR.UTF-8", "tr", {}},
        {"", "", "C.UTF-8", "tr:de", {"tr", "de"}},  // a locale of its own, unlike C
        {"", "", "C.UTF-8", "", {"C.UTF-8"}},
        {"", "", "POSIX", "tr", {}},
        {"", "", "", "tr", {}},
        {"", "", "de_DE.UTF-8", "tr_TR:fr::en", {"tr_TR", "fr", "en"}},
    };
    for (const Case& c : cases) {
        test::TemporaryEnvironment environment;
        environment.set("LC_ALL", c.lcAll);
        environment.set("LC_MESSAGES", c.lcMessages);
        environment.set("LANG", c.lang);
        environment.set("LANGUAGE", c.language);
        EXPECT_EQ(desktopEntryLanguages(), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang << "|" << c.language;
    }
}

TEST(EntryLanguagesTest, AKeySuffixWithAnEncodingMatchesItsLocale) {
    const auto entry = DesktopEntry::parse(
        "[Desktop Entry]\nName=Files\nName[tr_TR.UTF-8]=Dosyalar\nName[de.ISO-8859-1@formal]=Dateien\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->localeString("Name", {"tr_TR.UTF-8"}), "Dosyalar");
    EXPECT_EQ(entry->localeString("Name", {"tr_TR"}), "Dosyalar");
    EXPECT_EQ(entry->localeString("Name", {"de_AT@formal"}), "Dateien");
    EXPECT_EQ(entry->localeString("Name", {}), "Files");
}

}  // namespace
}  // namespace tavlo::platform
