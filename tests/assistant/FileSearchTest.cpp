#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFuture>
#include <QTest>
#include <QtConcurrent>
#include <memory>
#include <utility>

#include "FileTreeFixture.h"
#include "MetadataReads.h"
#include "assistant/tools/ZiboFileSearch.h"
#include "support/BuildPaths.h"

namespace tavlo::assistant {
namespace {

using test::FileTree;

constexpr double kGenerous = 60;

QDateTime day(int month, int dayOfMonth, int hour = 12) {
    return QDateTime(QDate(2025, month, dayOfMonth), QTime(hour, 0));
}

QStringList names(const ZiboFileSearch::Output& output) {
    QStringList list;
    for (const auto& match : output.matches) list << QFileInfo(match.path).fileName();
    return list;
}

ZiboFileSearch::Output search(const QStringList& roots, const QString& query, const QString& kind = "all",
                              std::optional<QDateTime> from = {}, std::optional<QDateTime> to = {}) {
    return ZiboFileSearch::search(roots, query, kind, from, to, kGenerous);
}

// A clock that moves on by a fixed step every time it is read.
class TickingClock : public core::Clock {
public:
    explicit TickingClock(std::chrono::milliseconds step) : step_(step) {}
    QDateTime now() const override { return QDateTime(QDate(2025, 1, 1), QTime(0, 0)); }
    std::chrono::milliseconds uptime() const override {
        ++reads;
        if (reads == cancelAtRead) cancellation.cancel();
        return uptime_ += step_;
    }
    std::chrono::milliseconds sinceBoot() const override { return uptime_; }
    mutable int reads = 0;
    int cancelAtRead = -1;
    mutable core::CancellationToken cancellation;

private:
    std::chrono::milliseconds step_;
    mutable std::chrono::milliseconds uptime_{1000};
};

TEST(FileSearchTokens, NormalisesAndDropsFillerWords) {
    struct Case {
        QString query;
        QStringList tokens;
    };
    const QList<Case> cases{
        {"", {}},
        {"bul", {}},
        {"bir dosya bul", {}},
        {"dosyalarım", {}},
        {"DOSYALARIM", {}},
        {"pdf raporlar", {"raporlar"}},
        {"Işık", {"isik"}},
        {"isik", {"isik"}},
        {"rapor rapor", {"rapor", "rapor"}},
        {"a b-cd, Şubat/2024", {"cd", "subat", "2024"}},
        {"Geçen ayında İZMİR faturası", {"izmir", "faturasi"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZiboFileSearch::queryTokens(c.query), c.tokens) << c.query.toStdString();
    EXPECT_EQ(ZiboFileSearch::normalized("DOSYALARIM"), "dosyalarim");
    EXPECT_EQ(ZiboFileSearch::normalized("dosyalarım"), "dosyalarim");
    EXPECT_EQ(ZiboFileSearch::normalized("Işık"), "isik");
}

TEST(FileSearch, QueryWithoutWordsListsEveryFileNewestFirstWithoutReading) {
    FileTree tree;
    tree.text("eski.txt", "bul", day(1, 2));
    tree.text("alt/yeni.md", "bul", day(3, 4));
    tree.text("orta.csv", "bul", day(2, 3));
    for (const QString& query :
         {QString(), QStringLiteral("bul"), QStringLiteral("bir dosya bul"), QStringLiteral(" ")}) {
        const auto output = search({tree.root()}, query);
        EXPECT_EQ(names(output), QStringList({"yeni.md", "orta.csv", "eski.txt"})) << query.toStdString();
        EXPECT_EQ(output.contentChecked, 0);
        EXPECT_EQ(output.visited, 4);  // the folder "alt" is an entry too
        EXPECT_FALSE(output.limited);
        for (const auto& match : output.matches) {
            EXPECT_EQ(match.score, 0);
            EXPECT_TRUE(match.snippet.isEmpty());
        }
    }
}

TEST(FileSearch, NamesMatchByTurkishFoldedTokensCountedWithRepetition) {
    FileTree tree;
    const QString light = tree.text("IŞIK-notlar.txt", "");
    tree.text("rapor.docx", "");
    tree.text("baska.txt", "");

    const auto isik = search({tree.root()}, "isik");
    ASSERT_EQ(isik.matches.size(), 1);
    EXPECT_EQ(isik.matches[0].path, light);
    EXPECT_EQ(isik.matches[0].score, 8);
    EXPECT_EQ(isik.matches[0].date, day(1, 10));

    const auto twice = search({tree.root()}, "rapor rapor");
    ASSERT_EQ(names(twice), QStringList({"rapor.docx"}));
    EXPECT_EQ(twice.matches[0].score, 16);
}

TEST(FileSearch, ContentMatchesCarryASnippetFromTheTextAsRead) {
    FileTree tree;
    tree.text("notlar.txt", "Giriş\nKira SÖZLEŞMESİ\nimzalandı ve teslim edildi.", day(1, 5));
    tree.pdf("plan.pdf", {"Birinci sayfa", "Yillik BÜTÇE plani\nikinci satir"}, day(1, 4));
    tree.text("sozlesme-adi.txt", "sözleşme metni", day(1, 3));

    const auto output = search({tree.root()}, "sözleşmesi");
    ASSERT_EQ(names(output), QStringList({"notlar.txt"}));
    EXPECT_EQ(output.matches[0].score, 2);
    EXPECT_EQ(output.matches[0].snippet, "SÖZLEŞMESİ imzalandı ve teslim edildi.");

    const auto pdf = search({tree.root()}, "butce");
    ASSERT_EQ(names(pdf), QStringList({"plan.pdf"}));
    EXPECT_EQ(pdf.matches[0].snippet, "BÜTÇE plani ikinci satir ");

    // A name match is never read, even when its text would match as well.
    const auto named = search({tree.root()}, "sozlesme");
    EXPECT_EQ(names(named), QStringList({"sozlesme-adi.txt", "notlar.txt"}));
    EXPECT_TRUE(named.matches[0].snippet.isEmpty());
    EXPECT_EQ(named.matches[0].score, 8);
}

TEST(FileSearch, SnippetsAreCutTo300Characters) {
    FileTree tree;
    tree.text("uzun.txt", "hedef " + QByteArray(1000, 'x'));
    const auto output = search({tree.root()}, "hedef");
    ASSERT_EQ(output.matches.size(), 1);
    EXPECT_EQ(output.matches[0].snippet.size(), 300);
}

TEST(FileSearch, LockedPdfsAndOversizedFilesAreNeverContentMatches) {
    FileTree tree;
    const QString open = tree.pdf("acik.pdf", {"gizemli anahtar"});
    tree.locked(open, "kilitli.pdf");
    QByteArray big(5'000'000, 'a');
    big.replace(0, 7, "anahtar");
    tree.text("buyuk.txt", big);
    const auto output = search({tree.root()}, "anahtar");
    EXPECT_EQ(names(output), QStringList({"acik.pdf"}));
    EXPECT_EQ(output.contentChecked, 2);  // the oversized file is no candidate
    EXPECT_FALSE(output.limited);
}

TEST(FileSearch, ReadsOnlyTheFirst200000BytesOfATextFile) {
    FileTree tree;
    QByteArray early(300'000, 'a');
    early.replace(199'980, 9, " kalem12 ");
    tree.text("erken.txt", early);
    QByteArray late(300'000, 'a');
    late.replace(200'001, 9, " kalem12 ");
    tree.text("gec.txt", late);
    const auto output = search({tree.root()}, "kalem12");
    EXPECT_EQ(names(output), QStringList({"erken.txt"}));
    EXPECT_EQ(output.contentChecked, 2);
}

TEST(FileSearch, ReadsTwelvePdfPagesAndAtMost60000Characters) {
    FileTree tree;
    QStringList thirteen(13, QStringLiteral("dolgu"));
    thirteen[12] = QStringLiteral("onucuncu");
    thirteen[11] = QStringLiteral("onikinci");
    tree.pdf("sayfalar.pdf", thirteen);

    // Pages of 80 lines of 100 characters: the seventh page ends near 56,700
    // characters, the eighth near 64,800.
    const QString line(100, u'x');
    QStringList full(8, QStringList(80, line).join(u'\n'));
    full[6] += QStringLiteral("\nyedincisonu");
    full[7] += QStringLiteral("\nsekizincisonu");
    const QString dense = tree.pdf("yogun.pdf", full);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(dense);
    ASSERT_TRUE(document);
    qsizetype upToSeven = 0;
    for (int page = 0; page < 7; ++page) upToSeven += document->page(page)->text(QRectF()).size() + 1;
    ASSERT_LT(upToSeven, 60'000);
    ASSERT_GT(upToSeven + document->page(7)->text(QRectF()).size(), 60'000);

    EXPECT_EQ(names(search({tree.root()}, "onikinci")), QStringList({"sayfalar.pdf"}));
    EXPECT_TRUE(search({tree.root()}, "onucuncu").matches.isEmpty());
    EXPECT_EQ(names(search({tree.root()}, "yedincisonu")), QStringList({"yogun.pdf"}));
    EXPECT_TRUE(search({tree.root()}, "sekizincisonu").matches.isEmpty());
}

TEST(FileSearch, TheEntryBudgetStopsTheWalkAfter2000Entries) {
    FileTree tree;
    for (int index = 0; index < 2000; ++index) tree.text(QStringLiteral("d%1.txt").arg(index), "");
    const auto exact = ZiboFileSearch::search({tree.root()}, "", "all", {}, {}, kGenerous);
    EXPECT_EQ(exact.visited, 2000);
    EXPECT_FALSE(exact.limited);
    EXPECT_EQ(exact.matches.size(), 20);

    tree.text("bir-fazla.txt", "");
    const auto over = ZiboFileSearch::search({tree.root()}, "", "all", {}, {}, kGenerous);
    EXPECT_EQ(over.visited, 2000);
    EXPECT_TRUE(over.limited);

    // A bound that stops the first root also spares the later ones.
    FileTree second;
    second.text("ikinci.txt", "");
    const auto small = ZiboFileSearch::search({tree.root(), second.root()}, "ikinci", "all", {}, {}, kGenerous, 10);
    EXPECT_EQ(small.visited, 10);
    EXPECT_TRUE(small.limited);
    EXPECT_TRUE(small.matches.isEmpty());
}

TEST(FileSearch, ContentBudgetTakesTheNewestCandidatesThatCanStillFillTheResults) {
    FileTree tree;
    for (int index = 0; index < 30; ++index) {
        tree.text(QStringLiteral("not%1.txt").arg(index, 2, 10, QLatin1Char('0')), "aranan kelime",
                  day(1, 1).addSecs(3600 * index));
    }
    const auto capped = search({tree.root()}, "aranan");
    EXPECT_EQ(capped.contentChecked, 20);  // 20 result places before the 24 default
    EXPECT_TRUE(capped.limited);
    EXPECT_EQ(capped.matches.first().path, tree.path("not29.txt"));
    const auto fewer = ZiboFileSearch::search({tree.root()}, "aranan", "all", {}, {}, kGenerous, 2000, 5);
    EXPECT_EQ(fewer.contentChecked, 5);
    EXPECT_EQ(names(fewer), QStringList({"not29.txt", "not28.txt", "not27.txt", "not26.txt", "not25.txt"}));

    // Name matches take places first.
    for (int index = 0; index < 18; ++index) tree.text(QStringLiteral("aranan-%1.md").arg(index), "");
    const auto named = search({tree.root()}, "aranan");
    EXPECT_EQ(named.contentChecked, 2);
    EXPECT_EQ(named.matches.size(), 20);
    EXPECT_TRUE(named.limited);
    for (int index = 0; index < 2; ++index) tree.text(QStringLiteral("aranan-ek%1.md").arg(index), "");
    const auto full = search({tree.root()}, "aranan");
    EXPECT_EQ(full.contentChecked, 0);
    EXPECT_TRUE(full.limited);
}

TEST(FileSearch, AFifthPdfIsSkippedWhileLaterTextFilesAreStillRead) {
    FileTree tree;
    for (int index = 0; index < 5; ++index) {
        tree.pdf(QStringLiteral("belge%1.pdf").arg(index), {"konu burada"}, day(2, 10 - index));
    }
    tree.text("en-eski.txt", "konu burada", day(1, 1));
    const auto output = search({tree.root()}, "konu");
    EXPECT_EQ(output.contentChecked, 5);
    EXPECT_TRUE(output.limited);
    EXPECT_EQ(names(output), QStringList({"belge0.pdf", "belge1.pdf", "belge2.pdf", "belge3.pdf", "en-eski.txt"}));
}

TEST(FileSearch, APdfSkippedPastTheFourthLeavesItsPlaceToTheNextCandidate) {
    FileTree tree;
    for (int index = 0; index < 6; ++index) {
        tree.pdf(QStringLiteral("belge%1.pdf").arg(index), {"konu burada"}, day(2, 10 - index));
    }
    tree.text("yeni.txt", "konu burada", day(1, 2));
    tree.text("eski.txt", "konu burada", day(1, 1));
    const auto output = ZiboFileSearch::search({tree.root()}, "konu", "all", {}, {}, kGenerous, 2000, 5);
    EXPECT_EQ(output.contentChecked, 5);
    EXPECT_TRUE(output.limited);
    EXPECT_EQ(names(output), QStringList({"belge0.pdf", "belge1.pdf", "belge2.pdf", "belge3.pdf", "yeni.txt"}));
}

TEST(FileSearch, PdfInTheQueryKeepsOnlyPdfFiles) {
    FileTree tree;
    tree.pdf("raporlar-mart.pdf", {"x"});
    tree.text("raporlar-mart.txt", "");
    tree.text("liste.md", "");
    EXPECT_EQ(names(search({tree.root()}, "pdf raporlar")), QStringList({"raporlar-mart.pdf"}));
    EXPECT_EQ(names(search({tree.root()}, "PDF")), QStringList({"raporlar-mart.pdf"}));
}

TEST(FileSearch, KindsFilterByExtension) {
    FileTree tree;
    tree.text("tatil.JPG", "");
    tree.text("tatil.txt", "");
    struct Case {
        QString kind;
        QStringList names;
    };
    for (const Case& c : QList<Case>{{"image", {"tatil.JPG"}},
                                     {"file", {"tatil.txt"}},
                                     {"link", {}},
                                     {"note", {}},
                                     {"app", {}},
                                     {"pdf", {"tatil.JPG", "tatil.txt"}}}) {
        auto found = names(search({tree.root()}, "tatil", c.kind));
        found.sort();
        EXPECT_EQ(found, c.names) << c.kind.toStdString();
        EXPECT_EQ(search({tree.root()}, "tatil", c.kind).visited, 2);
    }
}

TEST(FileSearch, DateRangesIncludeTheStartAndExcludeTheEnd) {
    FileTree tree;
    tree.text("a-subat28.txt", "", day(2, 28, 23));
    tree.text("a-mart1.txt", "", day(3, 1, 0));
    tree.text("a-mart2.txt", "", day(3, 2, 9));
    const QDateTime march = QDate(2025, 3, 1).startOfDay();
    EXPECT_EQ(names(search({tree.root()}, "", "all", std::nullopt, march)), QStringList({"a-subat28.txt"}));
    EXPECT_EQ(names(search({tree.root()}, "", "all", march, std::nullopt)),
              QStringList({"a-mart2.txt", "a-mart1.txt"}));
    EXPECT_EQ(names(search({tree.root()}, "", "all", march, march.addDays(1))), QStringList({"a-mart1.txt"}));
}

TEST(FileSearch, HiddenEntriesAreNeitherListedNorEntered) {
    FileTree tree;
    tree.text(".gizli.txt", "");
    tree.text(".gizli-klasor/ic.txt", "");
    tree.text("gorunen.txt", "");
    const auto output = search({tree.root()}, "");
    EXPECT_EQ(names(output), QStringList({"gorunen.txt"}));
    EXPECT_EQ(output.visited, 1);
}

TEST(FileSearch, LinksCountOnlyWhenTheirTargetStaysInsideTheRoot) {
    FileTree first;
    FileTree second;
    FileTree outside;
    const QString inner = first.text("gercek/ic-hedef.txt", "");
    first.link("kisayol-ic.txt", inner);
    first.link("kisayol-dis.txt", outside.text("dis-hedef.txt", ""));
    first.link("kisayol-ikinci.txt", second.text("ikinci-hedef.txt", ""));
    first.link("klasor-baglantisi", outside.root());
    outside.text("baglanti-ici.txt", "");

    const auto output = search({first.root(), second.root()}, "hedef");
    QStringList paths;
    for (const auto& match : output.matches) paths << match.path;
    paths.sort();
    QStringList expected{inner, inner, second.path("ikinci-hedef.txt")};
    expected.sort();
    EXPECT_EQ(paths, expected);
    EXPECT_TRUE(search({first.root()}, "baglanti").matches.isEmpty());
}

// A whole walk reads no metadata of an entry whose name and type already rule
// it out, date range or not; a file that is listed needs its time.
TEST(FileSearch, TheWalkReadsMetadataOnlyWhereAFilterOrTheResultNeedsIt) {
    FileTree tree;
    constexpr int kFiles = 300;
    for (int index = 0; index < kFiles; ++index)
        tree.text(QStringLiteral("arsiv/%1/kayit-%2.dat").arg(index / 100).arg(index), "x");
    tree.text("butce-raporu.dat", "");
    tree.text("notlar.txt", "rapor burada");

    const auto counted = [](auto&& run) {
        const test::MetadataReads reads;
        run();
        return reads.count();
    };
    ZiboFileSearch::Output output;
    const int nameReads = counted([&] { output = search({tree.root()}, "rapor"); });
    EXPECT_EQ(output.visited, kFiles + 6);  // the folders are entries too
    EXPECT_EQ(names(output), QStringList({"butce-raporu.dat", "notlar.txt"}));
    EXPECT_LE(nameReads, 10);
    const int rangedNameReads = counted([&] {
        output = search({tree.root()}, "rapor", "all", QDate(2025, 1, 1).startOfDay(), QDate(2025, 2, 1).startOfDay());
    });
    EXPECT_EQ(names(output), QStringList({"butce-raporu.dat", "notlar.txt"}));
    EXPECT_LE(rangedNameReads, 10);

    // A query without words lists every file in the range: each one's time is read, once.
    const int listReads = counted([&] {
        output = search({tree.root()}, "", "all", QDate(2025, 1, 1).startOfDay(), QDate(2025, 2, 1).startOfDay());
    });
    EXPECT_EQ(output.matches.size(), 20);
    EXPECT_GE(listReads, kFiles + 2);
    EXPECT_LE(listReads, kFiles + 10);
}

TEST(FileSearch, TheDeadlineOnTheUptimeClockEndsTheSearchWithWhatItFound) {
    FileTree tree;
    for (int index = 0; index < 200; ++index) tree.text(QStringLiteral("dosya%1.txt").arg(index), "");
    TickingClock clock(std::chrono::milliseconds(10));
    // 0 counts as the shortest deadline, 0.1 s: about ten clock reads.
    const auto output = ZiboFileSearch::search({tree.root()}, "", "all", {}, {}, 0, 2000, 24, {{}, &clock});
    EXPECT_TRUE(output.limited);
    EXPECT_GT(output.visited, 0);
    EXPECT_LT(output.visited, 15);
    EXPECT_EQ(output.matches.size(), output.visited);
}

TEST(FileSearch, CancellationStopsTheWalkAndTheContentPhase) {
    FileTree tree;
    for (int index = 0; index < 50; ++index) tree.text(QStringLiteral("dosya%1.txt").arg(index), "");
    core::CancellationToken cancelled;
    cancelled.cancel();
    const auto before = ZiboFileSearch::search({tree.root()}, "", "all", {}, {}, kGenerous, 2000, 24, {cancelled});
    EXPECT_EQ(before.visited, 0);
    EXPECT_TRUE(before.limited);

    TickingClock clock(std::chrono::milliseconds(0));
    clock.cancelAtRead = 20;
    const auto during =
        ZiboFileSearch::search({tree.root()}, "", "all", {}, {}, kGenerous, 2000, 24, {clock.cancellation, &clock});
    EXPECT_TRUE(during.limited);
    EXPECT_GT(during.visited, 0);
    EXPECT_LT(during.visited, 50);
    EXPECT_EQ(during.matches.size(), std::min<int>(during.visited, 20));
}

// A dense table page keeps a PDF reader busy for many seconds; the search
// still answers by its deadline, and at once when it is cancelled.
// Whether a child of this process runs the PDF text program: a search's page is then being read.
bool pdfTextProgramRuns() {
    const QString program = QFileInfo(QString::fromUtf8(build_paths::kPdfTextProgram)).canonicalFilePath();
    const QByteArray parent = QByteArray::number(qint64(::getpid()));
    for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/stat").arg(process));
        if (!status.open(QIODevice::ReadOnly)) continue;
        // After the name in parentheses, which may hold spaces: the state, then the parent's id.
        const QByteArray line = status.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1) != parent) continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(process)).canonicalFilePath() == program) return true;
    }
    return false;
}

class DensePdfSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree = new FileTree;
        tree->densePdf("tablo.pdf", 20'000);
    }
    static void TearDownTestSuite() { delete std::exchange(tree, nullptr); }
    static inline FileTree* tree = nullptr;
};

TEST_F(DensePdfSearch, TheDeadlineHoldsWhateverTheFilesHold) {
    QElapsedTimer elapsed;
    elapsed.start();
    const auto output = ZiboFileSearch::search({tree->root()}, "butce", "all", {}, {}, 1.0);
    EXPECT_LT(elapsed.elapsed(), 2000) << "the deadline of 1 s plus a second";
    EXPECT_EQ(output.contentChecked, 1);
    EXPECT_TRUE(output.limited) << "the page was left unread";
}

TEST_F(DensePdfSearch, CancellingStopsThePageBeingRead) {
    core::CancellationToken cancellation;
    QFuture<ZiboFileSearch::Output> running = QtConcurrent::run([cancellation] {
        return ZiboFileSearch::search({tree->root()}, "butce", "all", {}, {}, kGenerous, 2000, 24, {cancellation});
    });
    ASSERT_TRUE(QTest::qWaitFor(pdfTextProgramRuns, 10'000)) << "the reading of the page never began";
    ASSERT_FALSE(running.isFinished());
    QElapsedTimer elapsed;
    elapsed.start();
    cancellation.cancel();
    running.waitForFinished();
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_TRUE(running.result().limited);
}

TEST(FileSearch, NoRootsOrUnreadableRootsFindNothing) {
    const auto none = search({}, "x");
    EXPECT_TRUE(none.matches.isEmpty());
    EXPECT_EQ(none.visited, 0);
    EXPECT_FALSE(none.limited);
    FileTree tree;
    tree.text("var.txt", "");
    EXPECT_EQ(names(search({tree.path("yok"), tree.root()}, "var")), QStringList({"var.txt"}));
}

}  // namespace
}  // namespace tavlo::assistant
