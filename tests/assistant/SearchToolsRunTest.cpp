#include <QRegularExpression>

#include "AssistantFixture.h"
#include "FileTreeFixture.h"
#include "assistant/tools/FolderSearch.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;

// The program's searches with the other tools of the fixture.
class ProgramSearchTools final : public FakeTools {
public:
    QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                     std::optional<QDateTime> to, bool listRootsWhenEmpty, QStringList folders,
                                     core::CancellationToken cancellation) override {
        return assistant::FolderSearch::search(std::move(query), std::move(kind), std::move(from), std::move(to),
                                               listRootsWhenEmpty, std::move(folders), std::move(cancellation));
    }
    std::optional<QDateTime> searchDate(const std::optional<QString>& text) const override {
        return assistant::FolderSearch::searchDate(text);
    }
};

// The assistant with the searches the program starts with, so that the run
// loop's search calls reach the real folder search.
class SearchToolsRunTest : public AssistantTest {
protected:
    SearchToolsRunTest() {
        assistant = std::make_unique<assistant::ZiboAssistant>(assistant::AssistantEnvironment{
            *prefs, clock,
            [this](QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken token) {
                return api.request(std::move(path), std::move(method), std::move(json), std::nullopt, std::move(token));
            },
            programTools, workspace, parser, trace, chooser, [] { return QStringLiteral("Europe/Istanbul"); }});
        assistant->setAutoApprove(true);
    }
    ProgramSearchTools programTools;
    FileTree tree;
};

TEST_F(SearchToolsRunTest, AnIdFromTheSearchLeadsReadFileToTheFile) {
    tree.text("rapor.txt", "Mart raporu hazır");
    assistant->addSearchFolder(tree.root());
    QString listed;
    server.route("POST", "/api/assistant/start",
                 Response::json(200, reply(1, {call("s", "search_files", json({{"query", "rapor"}}))})));
    server.route("POST", "/api/assistant/step", [&](const RecordedRequest& request) {
        const QJsonArray outputs = request.json().object()["outputs"].toArray();
        if (++stepRequests > 1) return Response::json(200, reply(3, {}));
        listed = outputs[0].toObject()["text"].toString();
        const QString id = QRegularExpression("^id: ([^,]+),").match(listed).captured(1);
        return Response::json(200, reply(2, {call("r", "read_file", json({{"id", id}}))}));
    });
    start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clock.advance(100ms);
            return !completions.isEmpty();
        },
        20000));
    EXPECT_TRUE(listed.contains(", name: rapor.txt, modified: ")) << listed.toStdString();
    EXPECT_TRUE(listed.endsWith("\nBounded search: 1 entries, 0 file contents, at most 20 ranked results."));
    EXPECT_EQ(stepBodies().value(1)["outputs"].toArray()[0].toObject()["text"].toString(), "Mart raporu hazır");
}

TEST_F(SearchToolsRunTest, TheSearchesWorkWithoutARun) {
    const QString file = tree.text("Belgeler/fatura.md", "");
    QDir().mkpath(tree.path("Belge"));
    assistant->addSearchFolder(tree.path("Belge"));
    assistant->addSearchFolder(tree.path("Belgeler"));
    const QString text = await(assistant->search("fatura", "all", std::nullopt, std::nullopt, true));
    const QString id = QRegularExpression("^id: ([^,]+),").match(text).captured(1);
    EXPECT_EQ(assistant->fileForId(id), file);
    EXPECT_TRUE(assistant->isAllowed(file));
    EXPECT_EQ(programTools.searchDate(QStringLiteral("2025-03-01")), QDate(2025, 3, 1).startOfDay());

    assistant->removeSearchFolder(tree.path("Belgeler"));
    EXPECT_FALSE(assistant->isAllowed(file));  // "Belge" is no parent of "Belgeler"
}

}  // namespace
}  // namespace tavlo::test
