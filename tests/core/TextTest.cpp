#include "core/Text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <thread>
#include <vector>

namespace tavlo::core {
namespace {

const QString kFamily = QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
const QString kTurkishFlag = QStringLiteral(u"\U0001F1F9\U0001F1F7");
const QString kBritishFlag = QStringLiteral(u"\U0001F1EC\U0001F1E7");
const QString kThumbMediumSkin = QStringLiteral(u"\U0001F44D\U0001F3FD");
const QString kDecomposedE = QStringLiteral(u"e\u0301");

TEST(TextTest, GraphemeCountCountsWhatAReaderSees) {
    const struct {
        QString text;
        int expected;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral(u"abc"), 3},
        {QStringLiteral(u"ışık"), 4},
        {kDecomposedE, 1},
        {QStringLiteral(u"a\u0308\u0301b"), 2},
        {kFamily, 1},
        {kTurkishFlag, 1},
        {kTurkishFlag + kBritishFlag, 2},
        {kThumbMediumSkin, 1},
        {QStringLiteral(u"\r\n"), 1},
        {QStringLiteral(u"Merhaba ") + kFamily + kTurkishFlag, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(graphemeCount(c.text), c.expected) << c.text.toStdString();
}

TEST(TextTest, GraphemesSplitBetweenClustersOnly) {
    EXPECT_EQ(graphemes(QString()), QStringList());
    EXPECT_EQ(
        graphemes(QStringLiteral(u"a\r\nı") + kFamily + kDecomposedE),
        (QStringList{QStringLiteral(u"a"), QStringLiteral(u"\r\n"), QStringLiteral(u"ı"), kFamily, kDecomposedE}));
}

TEST(TextTest, GraphemePrefixNeverSplitsACluster) {
    const struct {
        QString text;
        int max;
        QString expected;
    } cases[] = {
        {kTurkishFlag + kBritishFlag, 1, kTurkishFlag},
        {kDecomposedE + QStringLiteral(u"x"), 1, kDecomposedE},
        {kFamily + QStringLiteral(u"a"), 1, kFamily},
        {QStringLiteral(u"ab") + kThumbMediumSkin + QStringLiteral(u"c"), 3, QStringLiteral(u"ab") + kThumbMediumSkin},
        {QStringLiteral(u"abc"), 5, QStringLiteral(u"abc")},
        {QStringLiteral(u"abc"), 3, QStringLiteral(u"abc")},
        {QStringLiteral(u"abc"), 0, QString()},
        {QStringLiteral(u"abc"), -1, QString()},
        {QString(), 2, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemePrefix(c.text, c.max), c.expected) << c.text.toStdString() << " / " << c.max;
    }
}

TEST(TextTest, TurkishCaseMappingKeepsDottedAndDotlessILettersApart) {
    const struct {
        QString upper;
        QString lower;
    } pairs[] = {
        {QStringLiteral(u"I"), QStringLiteral(u"ı")},
        {QStringLiteral(u"İ"), QStringLiteral(u"i")},
        {QStringLiteral(u"IŞIK"), QStringLiteral(u"ışık")},
        {QStringLiteral(u"İSTANBUL"), QStringLiteral(u"istanbul")},
        {QStringLiteral(u"ÇĞÖÜŞ"), QStringLiteral(u"çğöüş")},
        {QStringLiteral(u"DOSYALARIM"), QStringLiteral(u"dosyalarım")},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(turkishLower(p.upper), p.lower) << p.upper.toStdString();
        EXPECT_EQ(turkishUpper(p.lower), p.upper) << p.lower.toStdString();
    }
    // The generic lowering of İ adds a combining dot above; Turkish lowering must not.
    EXPECT_EQ(turkishLower(QStringLiteral(u"İ")).size(), 1);
    EXPECT_EQ(turkishLower(QString()), QString());
}

TEST(TextTest, FoldRemovesCaseDiacriticsAndTheDotlessI) {
    const struct {
        QString text;
        QString folded;
    } cases[] = {
        {QStringLiteral(u"Işık"), QStringLiteral(u"isik")},
        {QStringLiteral(u"İSTANBUL"), QStringLiteral(u"istanbul")},
        {QStringLiteral(u"DOSYALARIM"), QStringLiteral(u"dosyalarim")},
        {QStringLiteral(u"dosyalarım"), QStringLiteral(u"dosyalarim")},
        {QStringLiteral(u"Çöğüş"), QStringLiteral(u"cogus")},
        {QStringLiteral(u"hâlâ"), QStringLiteral(u"hala")},
        {QStringLiteral(u"Cafe\u0301"), QStringLiteral(u"cafe")},
        {QStringLiteral(u"Ö"), QStringLiteral(u"o")},
        {QStringLiteral(u"SAFARI"), QStringLiteral(u"safari")},
        {kFamily, kFamily},
    };
    for (const auto& c : cases) EXPECT_EQ(fold(c.text), c.folded) << c.text.toStdString();
}

TEST(TextTest, StripDiacriticsKeepsCaseAndTheDotlessI) {
    EXPECT_EQ(stripDiacritics(QStringLiteral(u"Işık Çöğüş")), QStringLiteral(u"Isık Cogus"));
    EXPECT_EQ(stripDiacritics(QStringLiteral(u"plain")), QStringLiteral(u"plain"));
}

TEST(TextTest, FoldedComparisonIgnoresCaseAndDiacritics) {
    EXPECT_TRUE(foldedContains(QStringLiteral(u"Safari Tarayıcı"), QStringLiteral(u"TARAYICI")));
    EXPECT_TRUE(foldedContains(QStringLiteral(u"Şehir Haritası"), QStringLiteral(u"sehir")));
    EXPECT_TRUE(foldedContains(QStringLiteral(u"IŞIK"), QStringLiteral(u"ışı")));
    EXPECT_TRUE(foldedContains(QStringLiteral(u"anything"), QString()));
    EXPECT_TRUE(foldedContains(QString(), QString()));
    EXPECT_FALSE(foldedContains(QStringLiteral(u"abc"), QStringLiteral(u"abcd")));
    EXPECT_FALSE(foldedContains(QString(), QStringLiteral(u"a")));

    EXPECT_TRUE(foldedEquals(QStringLiteral(u"İstanbul"), QStringLiteral(u"ISTANBUL")));
    EXPECT_TRUE(foldedEquals(QStringLiteral(u"Gözlük"), QStringLiteral(u"gozluk")));
    EXPECT_FALSE(foldedEquals(QStringLiteral(u"Gözlük"), QStringLiteral(u"gozluk ")));
}

TEST(TextTest, NaturalCompareOrdersNumbersByValueAndIgnoresCase) {
    const struct {
        QString a;
        QString b;
        int expected;
    } cases[] = {
        {QStringLiteral(u"App 2"), QStringLiteral(u"App 10"), -1},
        {QStringLiteral(u"a9"), QStringLiteral(u"a10"), -1},
        {QStringLiteral(u"file10.txt"), QStringLiteral(u"file9.txt"), 1},
        {QStringLiteral(u"apple"), QStringLiteral(u"Banana"), -1},
        {QStringLiteral(u"Zebra"), QStringLiteral(u"ant"), 1},
        {QStringLiteral(u"Notlar"), QStringLiteral(u"NOTLAR"), 0},
        {QStringLiteral(u"x"), QStringLiteral(u"x"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(naturalCompare(c.a, c.b), c.expected) << c.a.toStdString() << " vs " << c.b.toStdString();
        EXPECT_EQ(naturalCompare(c.b, c.a), -c.expected) << c.b.toStdString() << " vs " << c.a.toStdString();
    }

    QStringList names{QStringLiteral(u"App 10"), QStringLiteral(u"app 1"), QStringLiteral(u"Belge"),
                      QStringLiteral(u"App 2"), QStringLiteral(u"APP 1")};
    std::stable_sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (QStringList{QStringLiteral(u"app 1"), QStringLiteral(u"APP 1"), QStringLiteral(u"App 2"),
                                  QStringLiteral(u"App 10"), QStringLiteral(u"Belge")}));
}

TEST(TextTest, NaturalCompareFollowsALocaleChange) {
    const QLocale original;
    // Swedish sorts ö after z; German sorts it with o.
    QLocale::setDefault(QLocale(QLocale::Swedish));
    const int swedish = naturalCompare(QStringLiteral(u"öl"), QStringLiteral(u"zon"));
    QLocale::setDefault(QLocale(QLocale::German));
    const int german = naturalCompare(QStringLiteral(u"öl"), QStringLiteral(u"zon"));
    QLocale::setDefault(original);
    EXPECT_EQ(swedish, 1);
    EXPECT_EQ(german, -1);
}

TEST(TextTest, HelpersGiveTheSameAnswersOnWorkerThreads) {
    std::vector<int> failures(4, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w, &failures] {
            for (int i = 0; i < 2000; ++i) {
                if (naturalCompare(QStringLiteral("a%1").arg(i), QStringLiteral("A%1").arg(i + 1)) != -1) ++failures[w];
                if (fold(QStringLiteral(u"IŞIK %1").arg(i)) != QStringLiteral(u"isik %1").arg(i)) ++failures[w];
                if (graphemeCount(kFamily + QString::number(i)) != 1 + QString::number(i).size()) ++failures[w];
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace tavlo::core
