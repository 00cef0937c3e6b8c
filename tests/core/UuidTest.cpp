#include "core/Uuid.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavlo::core {
namespace {

TEST(UuidTest, NewTextIsCanonicalUpperCaseAndFresh) {
    static const QRegularExpression canonical(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = newUuidText();
    EXPECT_TRUE(canonical.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, newUuidText());
}

TEST(UuidTest, TextOfAUuidIsUpperCaseWithoutBraces) {
    const QUuid uuid(QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"));
    EXPECT_EQ(uuidText(uuid), QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF"));
}

TEST(UuidTest, ParseAcceptsOnlyTheCanonicalShape) {
    const QUuid expected(QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"));
    EXPECT_EQ(parseUuid(QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF")), expected);
    EXPECT_EQ(parseUuid(QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff")), expected);
    EXPECT_EQ(parseUuid(QStringLiteral("00000000-0000-0000-0000-000000000000")), QUuid());

    const char* rejected[] = {
        "",
        "{6F9619FF-8B86-D011-B42D-00CF4FC964FF}",
        "6F9619FF8B86D011B42D00CF4FC964FF",
        "6F9619FF-8B86-D011-B42D-00CF4FC964F",
        "6F9619FF-8B86-D011-B42D-00CF4FC964FFF",
        "6F9619FF-8B86-D011-B42D-00CF4FC964FG",
        "6F9619F-F8B86-D011-B42D-00CF4FC964FF",
        " 6F9619FF-8B86-D011-B42D-00CF4FC964F",
    };
    for (const char* text : rejected) EXPECT_FALSE(parseUuid(QString::fromLatin1(text)).has_value()) << text;

    const QString fresh = newUuidText();
    EXPECT_EQ(uuidText(*parseUuid(fresh)), fresh);
}

}  // namespace
}  // namespace tavlo::core
