#include <gtest/gtest.h>

#include "core/Localization.h"
#include "settings/SettingsPageCatalogue.h"

namespace tavlo::settings {
namespace {

using P = SettingsPage;

TEST(SettingsSearchTest, QueriesFindTheirPages) {
    struct Case {
        QString query;
        QList<SettingsPage> pages;
    };
    const QList<SettingsPage> allButAliases = page::searchable();
    const Case cases[] = {
        {QString(), allButAliases},
        {QStringLiteral(" \t\n "), allButAliases},
        {QStringLiteral("cekmece"), {P::pocket, P::island}},
        {QStringLiteral("ÇEKMECE"), {P::pocket, P::island}},
        {QStringLiteral("kayıt toplantı"), {P::meeting}},
        {QStringLiteral("toplantı kayıt"), {P::meeting}},
        {QStringLiteral("toplantı zzyzx"), {}},
        {QStringLiteral("kayd"), {P::meeting, P::privacy}},
        {QStringLiteral("zibo vude"), {P::island}},
        {QStringLiteral("ZİBO VUDE"), {P::island}},
        // A capital I typed in plain ASCII is the plain i or the Turkish ı; a typed ı or i is just that letter.
        {QStringLiteral("ZIBO VUDE"), {P::island}},
        {QStringLiteral("ZIBO MEET"), {P::meeting}},
        {QStringLiteral("GIZLILIK"), {P::privacy}},
        {QStringLiteral("KAYIT"), {P::meeting}},
        {QStringLiteral("kayit"), {}},
        {QStringLiteral("pil"), {P::notifications, P::widgets}},
        {QStringLiteral("PİL"), {P::notifications, P::widgets}},
        {QStringLiteral("bilgisayar"), {P::general}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(page::results(c.query), c.pages);
    }
    for (const QString& query : {QString(), QStringLiteral("cekmece"), QStringLiteral("uygulama")}) {
        EXPECT_FALSE(page::matches(P::menu, query));
        EXPECT_FALSE(page::matches(P::moku, query));
    }
}

TEST(SettingsSearchTest, CapitalLettersFindTheirPagesInTheEnglishInterface) {
    core::Localization::shared().setLanguage(QStringLiteral("en"));
    for (const QString& query : {QStringLiteral("privacy"), QStringLiteral("PRIVACY"), QStringLiteral("Privacy")})
        EXPECT_EQ(page::results(query), QList<SettingsPage>{P::privacy}) << query.toStdString();
    EXPECT_TRUE(page::results(QStringLiteral("NOTIFICATIONS")).contains(P::notifications));
    EXPECT_EQ(page::results(QStringLiteral("NOTIFICATIONS")), page::results(QStringLiteral("notifications")));
    // The pages whose search words are stored in Turkish are found by their English words too.
    const std::pair<const char*, SettingsPage> english[] = {
        {"update", P::general},  {"startup", P::general}, {"login", P::general},
        {"Widgets", P::widgets}, {"focus", P::widgets},   {"theme", P::island},
    };
    for (const auto& [query, page] : english)
        EXPECT_TRUE(page::results(QString::fromLatin1(query)).contains(page)) << query;
    core::Localization::shared().setLanguage(QStringLiteral("tr"));
    EXPECT_EQ(page::results(QStringLiteral("update")), QList<SettingsPage>{});
}

TEST(SettingsSearchTest, RawValuesAreExactAndThePagesDescribeThemselves) {
    EXPECT_EQ(page::fromRawValue(QStringLiteral("island")), P::island);
    EXPECT_EQ(page::fromRawValue(QStringLiteral("Island")), std::nullopt);
    EXPECT_EQ(page::allCases().size(), 11);
    for (const SettingsPage p : page::allCases()) {
        EXPECT_EQ(page::fromRawValue(page::rawValue(p)), p);
        EXPECT_FALSE(page::title(p).isEmpty());
        EXPECT_FALSE(page::subtitle(p).isEmpty());
    }
    EXPECT_EQ(page::title(P::island), QStringLiteral("Zibo Vude"));
    EXPECT_EQ(page::tileSymbol(P::widgets), QStringLiteral("square.grid.2x2.fill"));
    EXPECT_EQ(page::searchKey(QStringLiteral("ÇEKMECE Işık İz  AI")), QString::fromUtf8("cekmece ısık iz ai"));
}

}  // namespace
}  // namespace tavlo::settings
