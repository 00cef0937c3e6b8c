#include <QJsonArray>

#include "core/StrictJson.h"
#include "core/ZiboLanguage.h"
#include "server/MokuMemories.h"
#include "server/MokuServerAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::MokuMemories;
using server::MokuMemory;
using namespace std::chrono_literals;

MokuMemory memory(const QString& id, bool pinned, const QString& updatedAt, const QString& content = "bilgi") {
    return MokuMemory{id, "fact", content, pinned, "2024-01-01T00:00:00.000Z", updatedAt};
}

QStringList ids(const QList<MokuMemory>& memories) {
    QStringList list;
    for (const MokuMemory& m : memories) list << m.id;
    return list;
}

class MemoriesStoreTest : public ServerTest {
protected:
    MemoriesStoreTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
    }

    void list(const QList<MokuMemory>& memories) {
        QJsonArray array;
        for (const MokuMemory& m : memories) array.append(m.toJson());
        server.route("GET", "/api/memories", Response::json(200, QJsonObject{{"memories", array}}));
    }
    static Response item(const MokuMemory& m) { return Response::json(200, QJsonObject{{"memory", m.toJson()}}); }

    server::MokuWorkspaceAPI api{clock};
    MokuMemories memories{server::workspaceRequest(api)};
};

TEST_F(MemoriesStoreTest, RecordLabels) {
    const std::pair<const char*, const char*> kinds[] = {
        {"preference", "Tercih"},        {"fact", "Bilgi"},       {"decision", "Karar"}, {"event", "Anı"},
        {"explicit", "Senin eklediğin"}, {"", "Senin eklediğin"},
    };
    for (const auto& [kind, label] : kinds) {
        MokuMemory m = memory("1", false, "x");
        m.kind = kind;
        EXPECT_EQ(m.kindLabel(), QString::fromUtf8(label));
    }
    core::ZiboLanguage::apply(core::ZiboLanguage::Tr);
    const QString dated = memory("1", false, "2024-05-01T12:00:00.250Z").updatedLabel();
    core::ZiboLanguage::apply(core::ZiboLanguage::System);
    EXPECT_EQ(dated, "Son güncelleme 1 May 2024");
    EXPECT_EQ(memory("1", false, "2024-05-01T12:00:00Z").updatedLabel(), "Yakın zamanda güncellendi");
    EXPECT_EQ(memory("1", false, "dün").updatedLabel(), "Yakın zamanda güncellendi");

    QJsonObject wrong = memory("1", false, "x").toJson();
    wrong.insert("pinned", "yes");
    EXPECT_THROW(MokuMemory::fromJson(wrong), core::JsonDecodeError);
}

TEST_F(MemoriesStoreTest, RefreshOnceUnlessForced) {
    list({memory("U", false, "2024-05-03T00:00:00.000Z"), memory("P", true, "2024-05-01T00:00:00.000Z")});
    await(memories.refresh(false));
    EXPECT_TRUE(memories.loaded());
    EXPECT_EQ(ids(memories.memories()), (QStringList{"U", "P"}));  // the server's order, pinned last
    await(memories.refresh(false));
    EXPECT_EQ(server.requests().size(), 1);
    await(memories.refresh(true));
    EXPECT_EQ(server.requests().size(), 2);

    server.route("GET", "/api/memories", answer(500, "<html/>"));
    await(memories.refresh(true));
    EXPECT_EQ(memories.error(), "İstek tamamlanamadı. Yeniden dene (500).");
    EXPECT_EQ(memories.memories().size(), 2);
    EXPECT_TRUE(memories.loaded());
}

TEST_F(MemoriesStoreTest, AddSendsTheTrimmedTextAndMergesTheReply) {
    EXPECT_FALSE(await(memories.add(" \n ")));
    EXPECT_EQ(memories.error(), "Hatırlanacak bilgi 1–1.200 karakter olmalı.");
    EXPECT_FALSE(await(memories.add(QString(1201, 'x'))));
    EXPECT_TRUE(server.requests().isEmpty());

    const QString text = "  " + QString(1200, 'k') + "\n";
    server.route("POST", "/api/memories", item(memory("N", false, "2024-05-02T00:00:00.000Z")));
    EXPECT_TRUE(await(memories.add(text)));
    const RecordedRequest sent = server.requests().last();
    EXPECT_EQ(sent.json().object(),
              (QJsonObject{{"content", QString(1200, 'k')}, {"kind", "explicit"}, {"pinned", false}}));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(memories.notice(), "Zibo bunu hatırlayacak.");
    EXPECT_EQ(memories.error(), std::nullopt);
    EXPECT_TRUE(memories.loaded());

    // Loaded by the reply: a refresh without force fetches nothing.
    await(memories.refresh(false));
    EXPECT_EQ(server.requests().size(), 1);

    server.route("POST", "/api/memories", Response::json(200, QJsonObject{{"memory", QJsonObject{{"id", "N"}}}}));
    EXPECT_FALSE(await(memories.add("bir şey")));
    EXPECT_EQ(memories.error(), "Sunucunun yanıtı okunamadı.");
    EXPECT_EQ(memories.notice(), "Zibo bunu hatırlayacak.");
}

TEST_F(MemoriesStoreTest, ChangesSortPinnedAndNewestFirst) {
    list({memory("A", false, "2024-05-01T00:00:00.000Z"), memory("B", false, "2024-05-03T00:00:00.000Z"),
          memory("C", false, "2024-05-02T00:00:00.000Z"), memory("D", false, "2024-05-02T00:00:00.000Z"),
          memory("E", true, "2024-04-01T00:00:00.000Z")});
    await(memories.refresh(false));

    server.route("PATCH", "/api/memories/A", item(memory("A", true, "2024-05-04T00:00:00.000Z")));
    await(memories.togglePinned(memories.memories()[0]));
    EXPECT_EQ(server.requests().last().json().object(), (QJsonObject{{"pinned", true}}));
    EXPECT_EQ(memories.notice(), "Hafıza sabitlendi.");
    EXPECT_EQ(ids(memories.memories()), (QStringList{"A", "E", "B", "C", "D"}));

    server.route("PATCH", "/api/memories/A", item(memory("A", false, "2024-05-05T00:00:00.000Z", "yeni")));
    await(memories.togglePinned(memories.memories()[0]));
    EXPECT_EQ(memories.notice(), "Sabitleme kaldırıldı.");
    EXPECT_EQ(ids(memories.memories()), (QStringList{"E", "A", "B", "C", "D"}));

    EXPECT_FALSE(await(memories.update(memories.memories()[1], QString(1201, 'u'))));
    EXPECT_EQ(memories.error(), "Hafıza bilgisi 1–1.200 karakter olmalı.");
    EXPECT_TRUE(await(memories.update(memories.memories()[1], "  yeni  ")));
    EXPECT_EQ(server.requests().last().json().object(), (QJsonObject{{"content", "yeni"}}));
    EXPECT_EQ(memories.notice(), "Hafıza güncellendi.");
    EXPECT_EQ(memories.memories().size(), 5);
}

TEST_F(MemoriesStoreTest, StampsCompareByCodePoint) {
    // U+1F600 is the greater code point, though its first UTF-16 unit is smaller than U+FF21.
    list({memory("A", false, QString::fromUtf8("\uFF21"))});
    await(memories.refresh(false));
    server.route("POST", "/api/memories", item(memory("N", false, QString::fromUtf8("\U0001F600"))));
    EXPECT_TRUE(await(memories.add("yeni")));
    EXPECT_EQ(ids(memories.memories()), (QStringList{"N", "A"}));
}

TEST_F(MemoriesStoreTest, ForgetSendsAnEmptyObjectAndKeepsTheOrder) {
    list({memory("A", false, "1"), memory("B", true, "2"), memory("C", false, "3")});
    await(memories.refresh(false));
    server.route("DELETE", "/api/memories/B", answer(204));
    await(memories.forget(memories.memories()[1]));
    const RecordedRequest sent = server.requests().last();
    EXPECT_EQ(sent.body, "{}");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(ids(memories.memories()), (QStringList{"A", "C"}));
    EXPECT_EQ(memories.notice(), "Zibo bu bilgiyi unuttu.");

    server.route("DELETE", "/api/memories/A", Response::json(429, QJsonObject()));
    await(memories.forget(memories.memories()[0]));
    EXPECT_EQ(memories.error(), "Kullanım sınırına ulaşıldı. Biraz sonra yeniden deneyebilirsin.");
    EXPECT_EQ(memories.memories().size(), 2);

    // An id that would leave its path segment never reaches the server.
    server.clearRequests();
    await(memories.forget(memory("../notes", false, "1")));
    EXPECT_EQ(server.requests().value(0).target, "/api/memories/..%2Fnotes");
    await(memories.forget(memory("..", false, "1")));
    EXPECT_EQ(memories.error(), "Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(MemoriesStoreTest, BusyDropsAndResetDiscardsLateReplies) {
    list({memory("A", false, "1")});
    server.route("GET", "/api/memories", [](const RecordedRequest&) {
        Response response =
            Response::json(200, QJsonObject{{"memories", QJsonArray{memory("A", false, "1").toJson()}}});
        response.delay = 200ms;
        return response;
    });
    QCoro::Task<> pending = memories.refresh(false);
    EXPECT_FALSE(await(memories.add("x")));
    EXPECT_FALSE(await(memories.update(memory("A", false, "1"), "y")));
    EXPECT_FALSE(await(memories.add("")));  // a check still reports while busy
    EXPECT_EQ(memories.error(), "Hatırlanacak bilgi 1–1.200 karakter olmalı.");
    memories.reset();
    EXPECT_EQ(memories.error(), std::nullopt);
    await(std::move(pending));
    EXPECT_TRUE(memories.memories().isEmpty());
    EXPECT_FALSE(memories.loaded());
    EXPECT_FALSE(memories.busy());

    server.route("POST", "/api/memories", [](const RecordedRequest&) {
        Response response = item(memory("N", false, "1"));
        response.delay = 200ms;
        return response;
    });
    QCoro::Task<bool> adding = memories.add("hatırla");
    ASSERT_TRUE(server.waitForRequests(2));
    memories.reset();
    EXPECT_FALSE(await(std::move(adding)));
    EXPECT_TRUE(memories.memories().isEmpty());
    EXPECT_EQ(memories.notice(), std::nullopt);
}

}  // namespace
}  // namespace tavlo::test
