#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

namespace {

// What a failed comparison of each Qt type prints of it: its text, never the bytes of the object.
TEST(TextPrintersTest, QtValuesPrintAsTheirText) {
    const QString text = QStringLiteral("bütçe \"2027\"\n");
    const struct {
        const char* type;
        std::string printed;
        std::string expected;
    } cases[] = {
        {"QString", testing::PrintToString(text), R"("bütçe \"2027\"\n")"},
        {"QStringView", testing::PrintToString(QStringView(text).left(5)), R"("bütçe")"},
        {"QByteArray", testing::PrintToString(QByteArray("a\xff", 2)), R"("a\xff")"},
        {"QUrl", testing::PrintToString(QUrl(QStringLiteral("https://örnek.com/Belgeler/a b?q=1"))),
         R"(QUrl("https://örnek.com/Belgeler/a b?q=1"))"},
        {"QUrl, a file", testing::PrintToString(QUrl::fromLocalFile(QStringLiteral("/home/ayşe/Zibo"))),
         R"(QUrl("file:///home/ayşe/Zibo"))"},
        {"QUrl, empty", testing::PrintToString(QUrl()), R"(QUrl(""))"},
        {"QJsonValue, an object",
         testing::PrintToString(QJsonValue(QJsonObject{{"id", "ç1"}, {"sayı", 2}, {"etiketler", QJsonArray{true}}})),
         R"({"etiketler":[true],"id":"ç1","sayı":2})"},
        {"QJsonValue, a text", testing::PrintToString(QJsonValue(QStringLiteral("satır\n\"alıntı\""))),
         R"("satır\n\"alıntı\"")"},
        {"QJsonValue, a number", testing::PrintToString(QJsonValue(2.5)), "2.5"},
        {"QJsonValue, null", testing::PrintToString(QJsonValue(QJsonValue::Null)), "null"},
        {"QJsonValue, missing", testing::PrintToString(QJsonObject().value(QStringLiteral("yok"))), "undefined"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        EXPECT_EQ(each.printed, each.expected);
    }
}

// The printers are the ones an assertion's failure message uses.
TEST(TextPrintersTest, AFailedComparisonShowsTheValues) {
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(QUrl(QStringLiteral("https://a.example/x")), QUrl(QStringLiteral("https://b.example/x"))),
        R"(QUrl("https://b.example/x"))");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringView(u"çekmece"), QStringView(u"dolap")), R"("dolap")");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QJsonValue(QJsonObject{{"id", 1}}), QJsonValue(QJsonObject{{"id", 2}})),
                            R"({"id":2})");
}

}  // namespace
