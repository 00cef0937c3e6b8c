#include "core/FoldedScan.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include "core/Text.h"

namespace tavlo::core {
namespace {

// Texts whose folding depends on more than each character alone, or that
// folding shortens, lengthens or recomposes.
const QStringList kTrickyTexts{
    QStringLiteral(u"İSTANBUL Işık ılık İİ ii II iI Iı"),
    QStringLiteral(u"I\u0307stanbul I\u0301\u0307 ı\u0307"),
    QStringLiteral(u"Cafe\u0301 re\u0301sume\u0301 \u0301başta a\u0308\u0301 o\u0328\u0304"),
    QStringLiteral(u"Straße STRASSE ẞ ß"),
    QStringLiteral(u"ﬁnal ﬂour ǄUNGLA ǅ ǆ Ĳ ŉ ǰ"),
    QStringLiteral(u"ΟΔΟΣ ΟΔΟΣΟ Σ ΑΣ'Β ΑΣ. ΑΣ:Β ΑΣ\u0301 ΐ ΆΈΉ ς"),
    QStringLiteral(u"한국어 \u1100\u1161\u11A8 \u1100 \u1161"),
    QStringLiteral(u"\u0BC6\u0BBE \u0BCA க\u0BCA"),
    QStringLiteral(u"Ω K Å Ångström"),
    QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001D15E \U0001D157\U0001D165 \U00010400"),
    // Surrogates that stand alone.
    QChar(0xD800) + QStringLiteral(u"x y") + QChar(0xDC00) + u' ' + QChar(0xD83D),
    QStringLiteral(u"Ёлка ЁЛКА й"),
    QStringLiteral(u"क़ि मَرْحَبًا ไม้"),
    QStringLiteral(u"Bütçe Onayı\r\nBÜTÇE ONAYI\tbütçe-onayı"),
};

QString foldedInPieces(const QString& text, qsizetype pieceLength) {
    PieceFolder folder(text);
    QString folded;
    QList<qsizetype> origins;
    while (folder.next(pieceLength, folded, &origins)) {
    }
    EXPECT_EQ(origins.size(), folded.size()) << text.toStdString();
    return folded;
}

TEST(FoldedScanTest, PiecesJoinedEqualTheWholeTextFolded) {
    for (const QString& text : kTrickyTexts) {
        for (const qsizetype pieceLength : {1, 3, 8192}) {
            EXPECT_EQ(foldedInPieces(text, pieceLength), fold(text))
                << text.toStdString() << " in pieces of " << pieceLength;
        }
    }
}

// Random mixes of the tricky texts' characters, so that every one of them
// meets every other as a neighbour.
TEST(FoldedScanTest, RandomMixesFoldInPiecesAsAWhole) {
    QList<QString> characters;
    for (const QString& text : kTrickyTexts) {
        for (qsizetype index = 0; index < text.size(); ++index) {
            const bool pair =
                text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
            characters.append(text.mid(index, pair ? 2 : 1));
            if (pair) ++index;
        }
    }
    QRandomGenerator random(82);
    for (int round = 0; round < 4000; ++round) {
        QString text;
        const int length = int(random.bounded(1, 16));
        for (int index = 0; index < length; ++index) text += characters.at(random.bounded(characters.size()));
        const QString whole = fold(text);
        ASSERT_EQ(foldedInPieces(text, 1), whole) << text.toStdString();
        ASSERT_EQ(foldedInPieces(text, 4), whole) << text.toStdString();
        const QString needle = whole.mid(random.bounded(whole.size() + 1), 3);
        ASSERT_EQ(FoldedScan({needle}, 2).found(text), QList<bool>{whole.contains(needle)}) << text.toStdString();
    }
}

TEST(FoldedScanTest, FindsWhatTheWholeFoldHolds) {
    const struct {
        QString text;
        QStringList needles;
        QList<bool> held;
    } cases[] = {
        {QStringLiteral(u"IŞIK ve İLK"),
         {QStringLiteral(u"isik"), QStringLiteral(u"ilk"), QStringLiteral(u"isikk")},
         {true, true, false}},
        {QStringLiteral(u"Cafe\u0301 au lait"), {QStringLiteral(u"cafe au"), QStringLiteral(u"cafeau")}, {true, false}},
        {QStringLiteral(u"ΟΔΟΣ ΟΔΟΣΟ"), {QStringLiteral(u"οδος "), QStringLiteral(u"οδοσο")}, {true, true}},
        {QStringLiteral(u"ﬁnal Straße"),
         {QStringLiteral(u"final"), QStringLiteral(u"strasse"), QStringLiteral(u"ße")},
         {false, false, true}},
        {QStringLiteral(u"bütçe"),
         {QString(), QStringLiteral(u"butce"), QStringLiteral(u"butcee")},
         {true, true, false}},
        {QString(), {QString(), QStringLiteral(u"a")}, {true, false}},
    };
    for (const auto& c : cases) {
        for (const QString& needle : c.needles) ASSERT_EQ(fold(needle), needle) << needle.toStdString();
        EXPECT_EQ(FoldedScan(c.needles).found(c.text), c.held) << c.text.toStdString();
        EXPECT_EQ(FoldedScan(c.needles, 1).found(c.text), c.held) << c.text.toStdString();
    }
}

// A needle is found wherever it falls against the pieces, also across two of
// them, and its place is told in the text as it was, before any folding.
TEST(FoldedScanTest, FindsANeedleAcrossPiecesAtItsPlaceInTheText) {
    const QString filler = QStringLiteral(u"Toplantı notları, ");
    const QString needle = QStringLiteral(u"butce onayi");
    for (const qsizetype pieceLength : {5, 16, 33}) {
        for (int before = 0; before < 60; ++before) {
            const QString text =
                filler.repeated(4).left(before) + QStringLiteral(u"BÜTÇE ONAYI bekleniyor") + filler.repeated(2);
            EXPECT_EQ(FoldedScan({needle, QStringLiteral(u"yok")}, pieceLength).found(text), (QList<bool>{true, false}))
                << before << " in pieces of " << pieceLength;
            EXPECT_EQ(FoldedScan::indexOf(text, needle, pieceLength), before)
                << before << " in pieces of " << pieceLength;
        }
    }
}

// ASCII runs, folded through a table, meeting letters that fold alone (ı, ş,
// ğ), letters whose fold reads their neighbours (İ, I before a combining dot)
// and combining marks, at the start, in the middle and at the end of a run.
TEST(FoldedScanTest, AsciiRunsMeetingTurkishLettersAndMarksFoldAsAWhole) {
    const QStringList texts{
        QStringLiteral(u"İstanbul"),
        QStringLiteral(u"ISTANBUL İ"),
        QStringLiteral(u"abcİ"),
        QStringLiteral(u"abc İ, İ-abc"),
        QStringLiteral(u"Iı ıI Iİ İI ıııI"),
        QStringLiteral(u"İ İx xİ ̇I"),
        QStringLiteral(u"áb ç ́abc abć"),
        QStringLiteral(u"şŞ ğĞ çÇ öÖ üÜ aşb AĞB"),
        QStringLiteral(u"Dağ başı, IĞDIR; KIRŞEHİR. i̇ş"),
        QStringLiteral(u"xİy xıy xİy"),
        QStringLiteral(u"é́I ΣI Iς"),
    };
    for (const QString& text : texts) {
        const QString whole = fold(text);
        for (const qsizetype pieceLength : {1, 2, 3, 5, 8192}) {
            ASSERT_EQ(foldedInPieces(text, pieceLength), whole)
                << text.toStdString() << " in pieces of " << pieceLength;
            for (qsizetype start = 0; start < whole.size(); ++start) {
                for (qsizetype length = 1; length <= 4 && start + length <= whole.size(); ++length) {
                    const QString needle = whole.mid(start, length);
                    const qsizetype place = FoldedScan({needle}, pieceLength).firstPlaces(text).at(0);
                    const qsizetype first = FoldedScan::indexOf(text, needle);
                    ASSERT_GE(first, 0) << text.toStdString() << " / " << needle.toStdString();
                    EXPECT_LE(place, first) << text.toStdString() << " / " << needle.toStdString();
                    EXPECT_EQ(FoldedScan::indexOfFrom(text, needle, place, pieceLength), first)
                        << text.toStdString() << " / " << needle.toStdString() << " in pieces of " << pieceLength;
                }
            }
            EXPECT_EQ(FoldedScan({QStringLiteral(u"yok")}, pieceLength).firstPlaces(text), QList<qsizetype>{-1});
        }
    }
}

// The place told for each needle lies at most a piece before its first
// occurrence, so that finding where it begins folds little of a long text.
TEST(FoldedScanTest, TellsForEachNeedleAPlaceNearItsFirstOccurrence) {
    const QString filler = QStringLiteral(u"Toplantı notları, İLK ışık. ").repeated(400);
    const QString text = filler + QStringLiteral(u"BÜTÇE ONAYI bekleniyor") + filler;
    const QString needle = QStringLiteral(u"butce onayi");
    for (const qsizetype pieceLength : {5, 64, 8192}) {
        const QList<qsizetype> places =
            FoldedScan({QStringLiteral(u"yok"), needle, QString(), QStringLiteral(u"ilk isik")}, pieceLength)
                .firstPlaces(text);
        ASSERT_EQ(places.size(), 4);
        EXPECT_EQ(places.at(0), -1);
        EXPECT_EQ(places.at(2), 0);
        // A piece ends at the first word end past its length.
        EXPECT_GE(places.at(1), filler.size() - pieceLength - 32);
        EXPECT_LE(places.at(1), filler.size());
        EXPECT_EQ(FoldedScan::indexOfFrom(text, needle, places.at(1), pieceLength), filler.size());
        const qsizetype light = filler.indexOf(QStringLiteral(u"İLK"));
        EXPECT_LE(places.at(3), light);
        EXPECT_EQ(FoldedScan::indexOfFrom(text, QStringLiteral(u"ilk isik"), places.at(3), pieceLength), light);
    }
}

TEST(FoldedScanTest, TellsTheFirstPlaceOfANeedleOrNone) {
    const QString text = QStringLiteral(u"Işık ve ışık; ΟΔΟΣ\u0301 yol");
    EXPECT_EQ(FoldedScan::indexOf(text, QStringLiteral(u"isik")), 0);
    EXPECT_EQ(FoldedScan::indexOf(text, QStringLiteral(u"ve isik")), 5);
    EXPECT_EQ(FoldedScan::indexOf(text, QStringLiteral(u"yol")), text.indexOf(QStringLiteral(u"yol")));
    // A word folded as a whole is told from where it begins.
    EXPECT_EQ(FoldedScan::indexOf(text, QStringLiteral(u"ος")), text.indexOf(QStringLiteral(u"ΟΔΟΣ")));
    EXPECT_EQ(FoldedScan::indexOf(text, QStringLiteral(u"isiklar")), -1);
    EXPECT_EQ(FoldedScan::indexOf(QString(), QStringLiteral(u"a")), -1);
}

}  // namespace
}  // namespace tavlo::core
