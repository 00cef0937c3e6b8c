#include <gtest/gtest.h>

#include "server/ZiboEmailTypo.h"

namespace tavlo::test {
namespace {

using server::ZiboEmailTypo;

TEST(EmailTypoTest, KnownDomainsAreTwentyOneLowerCaseProviders) {
    EXPECT_EQ(ZiboEmailTypo::domains().size(), 21);
    for (const QString& domain : ZiboEmailTypo::domains()) EXPECT_EQ(domain, domain.toLower());
}

TEST(EmailTypoTest, Suggestions) {
    const std::pair<const char*, const char*> cases[] = {
        {"ali@gmail.com", nullptr},          // known
        {"ali@gmial.com", "ali@gmail.com"},  // two neighbours swapped: one edit
        {"ali@gmal.com", "ali@gmail.com"},   // one off a long domain
        {"ali@gnail.con", "ali@gmail.com"},  // two off a domain of 9 characters
        {"ali@gnaik.con", nullptr},          // three off
        {"ali@live.con", "ali@live.com"},    // one off a domain of 8 characters
        {"ali@lve.cm", nullptr},             // two off a short domain
        {"ali@mx.com", "ali@me.com"},        // as near to me.com as to gmx.com: the earlier wins
        {"ali@hotmail.com.t", "ali@hotmail.com.tr"},
        {"ali@company.example", nullptr},
        {"a@b@gmial.com", nullptr},
        {"@gmial.com", nullptr},
        {"gmial.com", nullptr},
    };
    for (const auto& [typed, expected] : cases) {
        const std::optional<QString> suggestion = ZiboEmailTypo::suggestion(typed);
        if (expected == nullptr) {
            EXPECT_EQ(suggestion, std::nullopt) << typed;
        } else {
            EXPECT_EQ(suggestion, QString::fromUtf8(expected)) << typed;
        }
    }
}

TEST(EmailTypoTest, DistanceCountsUserPerceivedCharacters) {
    EXPECT_EQ(ZiboEmailTypo::distance("", "abc"), 3);
    EXPECT_EQ(ZiboEmailTypo::distance("abc", ""), 3);
    EXPECT_EQ(ZiboEmailTypo::distance("abcd", "acbd"), 1);
    EXPECT_EQ(ZiboEmailTypo::distance("ca", "abc"), 3);  // no substring is edited twice
    // "é" written as e + combining accent is one character.
    EXPECT_EQ(ZiboEmailTypo::distance(QString::fromUtf8("e\u0301"), "e"), 1);
    EXPECT_EQ(ZiboEmailTypo::distance(QString::fromUtf8("👩‍💻x"), "x"), 1);
}

}  // namespace
}  // namespace tavlo::test
