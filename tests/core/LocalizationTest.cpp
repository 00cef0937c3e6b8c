#include <gtest/gtest.h>

#include "core/Localization.h"

using tavlo::core::Localization;
using tavlo::core::parseTranslationTable;

TEST(LocalizationTest, TranslatesOnlyInEnglishAndFallsBackToTurkish) {
    Localization localization("tr", {{QString::fromUtf8("Yeni not"), "New note"}});
    EXPECT_EQ(localization.language(), "tr");
    EXPECT_EQ(localization.translate("Yeni not"), "Yeni not");
    localization.setLanguage("en");
    EXPECT_EQ(localization.language(), "en");
    EXPECT_EQ(localization.translate("Yeni not"), "New note");
    EXPECT_EQ(localization.translate(QString::fromUtf8("Çeviri yok")), QString::fromUtf8("Çeviri yok"));
}

TEST(LocalizationTest, ReadsTheEnglishTableOnlyWhenATextIsFirstAskedForInEnglish) {
    int reads = 0;
    Localization localization("tr", [&reads] {
        ++reads;
        return QHash<QString, QString>{{QStringLiteral("Gelenler"), QStringLiteral("Inbox")}};
    });
    EXPECT_EQ(localization.translate("Gelenler"), "Gelenler");
    EXPECT_EQ(reads, 0);
    localization.setLanguage("en");
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(localization.translate("Gelenler"), "Inbox");
    EXPECT_EQ(localization.translate(QString::fromUtf8("Çeviri yok")), QString::fromUtf8("Çeviri yok"));
    localization.setLanguage("tr");
    localization.setLanguage("en");
    EXPECT_EQ(localization.translate("Gelenler"), "Inbox");
    EXPECT_EQ(reads, 1);
}

TEST(LocalizationTest, BuiltInTablesAreGatheredIntoTheProgram) {
    Localization localization("en");
    EXPECT_EQ(localization.translate(QString::fromUtf8("Sistem dili")), "System language");
    EXPECT_EQ(localization.translate("Gelenler"), "Inbox");
}

TEST(LocalizationTest, ParsesEscapesAndSkipsMalformedLines) {
    const QByteArray text =
        "Bir\\tiki\tOne\\ttwo\r\n"
        "Satır\\nsonu\tLine\\nend\n"
        "\n"
        "Ters \\\\ bölü\tBack \\\\ slash\n"
        "sekmesiz satır\n"
        "fazla\tsekme\tvar\n"
        "\tboş Türkçe\n";
    const auto table = parseTranslationTable(text, "test.tsv");
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.value("Bir\tiki"), "One\ttwo");
    EXPECT_EQ(table.value(QString::fromUtf8("Satır\nsonu")), "Line\nend");
    EXPECT_EQ(table.value(QString::fromUtf8("Ters \\ bölü")), "Back \\ slash");
}
