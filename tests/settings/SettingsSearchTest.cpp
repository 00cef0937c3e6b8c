#include <gtest/gtest.h>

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
        // Turkish lowering makes the dotless I of "ZIBO" a dotless ı, which no text holds.
        {QStringLiteral("ZIBO"), {}},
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
    EXPECT_EQ(page::searchKey(QStringLiteral("ÇEKMECE Işık İz")), QStringLiteral("cekmece ısık iz"));
}

}  // namespace
}  // namespace tavlo::settings
