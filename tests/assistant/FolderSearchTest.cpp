#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>

#include "FileTreeFixture.h"
#include "assistant/tools/FolderSearch.h"
#include "support/AwaitTask.h"

namespace tavlo::assistant {
namespace {

using test::FileTree;

AssistantTools::SearchResult folderSearch(const QString& query, const QStringList& folders,
                                          bool listRootsWhenEmpty = true, std::optional<QDateTime> to = {},
                                          core::CancellationToken cancellation = {}) {
    return test::await(FolderSearch::search(query, QStringLiteral("all"), std::nullopt, std::move(to),
                                            listRootsWhenEmpty, folders, std::move(cancellation)));
}

const QString kFinal = QStringLiteral(
    "; candidate limits applied. Treat these results as final for this request; do not repeat the "
    "same search automatically.");

TEST(FolderSearch, WithoutFoldersAsksForOne) {
    for (bool listRoots : {true, false}) {
        const auto result = folderSearch("rapor", {}, listRoots);
        EXPECT_EQ(result.text,
                  "No search folders. Ask user to add a folder with 'Dosya arama klasörü ekle' in the "
                  "chat attachment menu.");
        EXPECT_TRUE(result.files.isEmpty());
    }
}

TEST(FolderSearch, AnEmptyQueryNamesTheFoldersOrListsTheNewestFiles) {
    FileTree first;
    FileTree second;
    first.text("a.txt", "");
    const QString belgeler = second.path("Belgeler");
    second.text("Belgeler/b.txt", "");
    EXPECT_EQ(folderSearch("", {first.root(), belgeler}).text,
              "Search folders: " + QFileInfo(first.root()).fileName() + ", Belgeler");

    const auto listed = folderSearch("", {first.root(), belgeler}, false);
    EXPECT_EQ(listed.files.size(), 2) << listed.text.toStdString();
    EXPECT_TRUE(listed.text.endsWith("\nBounded search: 2 entries, 0 file contents, at most 20 ranked results."));
    // A single space is a query, with no words.
    EXPECT_EQ(folderSearch(" ", {first.root()}).files.size(), 1);
}

TEST(FolderSearch, ListsEachMatchWithAFreshIdTheNameDateAndExcerpt) {
    FileTree tree;
    const QDateTime modified(QDate(2025, 2, 14), QTime(9, 30));
    const QString report = tree.text("rapor.docx", "", modified);
    const QString notes = tree.text("notlar.txt", "ilk satır\nrapor taslağı", modified.addDays(-1));

    const auto first = folderSearch("rapor", {tree.root()});
    const QStringList lines = first.text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    static const QRegularExpression line(
        QStringLiteral("^id: ([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}), name: (.*), "
                       "modified: (.*), excerpt: (.*)$"));
    const auto top = line.match(lines[0]);
    ASSERT_TRUE(top.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(top.captured(2), "rapor.docx");
    EXPECT_EQ(top.captured(3), QLocale().toString(QDate(2025, 2, 14), QLocale::ShortFormat));
    EXPECT_TRUE(lines[0].endsWith(", excerpt: "));
    EXPECT_EQ(first.files.value(top.captured(1)), report);
    const auto second = line.match(lines[1]);
    ASSERT_TRUE(second.hasMatch());
    EXPECT_EQ(second.captured(4), "rapor taslağı");
    EXPECT_EQ(first.files.value(second.captured(1)), notes);
    EXPECT_EQ(lines[2], "Bounded search: 2 entries, 1 file contents, at most 20 ranked results.");

    // Searching again hands out new ids for the same files.
    const auto again = folderSearch("rapor", {tree.root()});
    for (const QString& id : again.files.keys()) EXPECT_FALSE(first.files.contains(id));
    EXPECT_EQ(QSet<QString>(again.files.cbegin(), again.files.cend()), QSet<QString>({report, notes}));
}

TEST(FolderSearch, SummariesSayWhetherABoundCutTheSearchShort) {
    ZiboFileSearch::Output nothing;
    nothing.visited = 153;
    EXPECT_EQ(FolderSearch::describe(nothing).text,
              "No matching files in the bounded configured-folder search. Bounded search: 153 entries, 0 file "
              "contents, at most 20 ranked results.");

    ZiboFileSearch::Output cut;
    cut.visited = 2000;
    cut.contentChecked = 12;
    cut.limited = true;
    cut.matches.append({QStringLiteral("/tmp/eski.txt"), QString(), 0, std::nullopt});
    EXPECT_EQ(FolderSearch::describe(cut).text.section('\n', 0, 0).section(", ", 2), "modified: unknown, excerpt: ");
    EXPECT_EQ(FolderSearch::describe(cut).text.section('\n', 1),
              "Bounded search: 2000 entries, 12 file contents, at most 20 ranked results" + kFinal);
}

TEST(FolderSearch, TheEntryCapAndCancellationAreReportedAsLimits) {
    FileTree tree;
    for (int index = 0; index < 2001; ++index) tree.text(QStringLiteral("f%1.md").arg(index), "");
    const auto capped = folderSearch("yok", {tree.root()});
    EXPECT_TRUE(
        capped.text.endsWith("Bounded search: 2000 entries, 20 file contents, at most 20 ranked results" + kFinal))
        << capped.text.toStdString();

    core::CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_EQ(folderSearch("yok", {tree.root()}, true, std::nullopt, cancelled).text,
              "No matching files in the bounded configured-folder search. Bounded search: 0 entries, 0 file "
              "contents, at most 20 ranked results" +
                  kFinal);
}

TEST(FolderSearch, ToolDatesReadDateTimesAndBareDays) {
    struct Case {
        std::optional<QString> text;
        std::optional<QDateTime> date;
    };
    const QTimeZone local = QTimeZone::systemTimeZone();
    const QList<Case> cases{
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {"2025-03-01", QDate(2025, 3, 1).startOfDay(local)},
        {"2025-03-01T10:15:00Z", QDateTime(QDate(2025, 3, 1), QTime(10, 15), Qt::UTC)},
        {"2025-03-01T10:15:00.250+03:00", QDateTime(QDate(2025, 3, 1), QTime(7, 15, 0, 250), Qt::UTC)},
        {"2025-03-01 08:00", QDateTime(QDate(2025, 3, 1), QTime(8, 0), local)},
        {"1 Mart", std::nullopt},
        {"2025-13-01", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderSearch::searchDate(c.text), c.date) << c.text.value_or("<none>").toStdString();
    }
}

TEST(FolderSearch, ABareDayAsTheEndStopsAtThatDaysMidnight) {
    FileTree tree;
    tree.text("subat.txt", "", QDateTime(QDate(2025, 2, 28), QTime(23, 59)));
    tree.text("mart.txt", "", QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    const auto result = folderSearch("", {tree.root()}, false, FolderSearch::searchDate(QStringLiteral("2025-03-01")));
    ASSERT_EQ(result.files.size(), 1);
    EXPECT_EQ(QFileInfo(result.files.cbegin().value()).fileName(), "subat.txt");
}

TEST(FolderSearch, OnlyExistingFilesBelowAChosenFolderAreAllowed) {
    FileTree tree;
    const QString doc = tree.path("Doc");
    QDir().mkpath(doc);
    const QString inside = tree.text("Doc/ic/not.txt", "");
    const QString neighbour = tree.text("Documents/not.txt", "");
    const QString outside = tree.text("disari.txt", "");
    const QString escape = tree.link("Doc/kacis.txt", outside);
    const QString stays = tree.link("Doc/kalan.txt", inside);
    struct Case {
        QString path;
        QStringList folders;
        bool allowed;
    };
    const QList<Case> cases{
        {inside, {doc}, true},
        {stays, {doc}, true},
        {inside, {tree.path("Documents"), doc}, true},
        {neighbour, {doc}, false},
        {doc, {doc}, false},
        {escape, {doc}, false},
        {tree.path("Doc/yok.txt"), {doc}, false},
        {QString(), {doc}, false},
        {QString(), {QString()}, false},
        {outside, {QString()}, false},
        {inside, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderSearch::isAllowed(c.path, c.folders), c.allowed)
            << c.path.toStdString() << " in " << c.folders.join(',').toStdString();
    }
}

}  // namespace
}  // namespace tavlo::assistant
