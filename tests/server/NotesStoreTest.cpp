#include <QJsonArray>

#include "core/StrictJson.h"
#include "core/Uuid.h"
#include "server/AccountFailure.h"
#include "server/MokuNotes.h"
#include "server/MokuServerAPI.h"
#include "server/ServerError.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::MokuNote;
using server::MokuNotes;
using namespace std::chrono_literals;

const QString kTitleError = QStringLiteral("Başlık 1–120, not en fazla 40.000 karakter olabilir.");

class NotesStoreTest : public ServerTest {
protected:
    NotesStoreTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
    }

    // The server echoes a saved note with the next revision.
    void answerSaves() {
        saveHandler = [](const RecordedRequest& request) {
            QJsonObject note = request.json().object();
            note.insert("revision", note.value("revision").toInteger() + 1);
            note.insert("createdAt", "2024-05-01T12:00:00Z");
            return Response::json(200, QJsonObject{{"note", note}});
        };
    }
    void routeSave(const QString& id) { server.route("PUT", "/api/notes/" + id, saveHandler); }

    static QJsonObject noteJson(const QString& id, qint64 revision = 1) {
        return MokuNote(id, "Başlık " + id, "İçerik", "inbox", "note", revision).toJson();
    }

    QString saveFailure(MokuNote note) {
        try {
            await(notes.save(std::move(note)));
        } catch (...) {
            return server::userReadableText(std::current_exception());
        }
        return QStringLiteral("(saved)");
    }

    server::MokuWorkspaceAPI api{clock};
    MokuNotes notes{server::workspaceRequest(api)};
    LoopbackHttpServer::Handler saveHandler;
};

TEST_F(NotesStoreTest, NoteRecordAndItsCodedForm) {
    const MokuNote fresh;
    EXPECT_EQ(fresh.title, "Yeni not");
    EXPECT_EQ(fresh.drawerId, "inbox");
    EXPECT_EQ(fresh.kind, "note");
    EXPECT_EQ(fresh.revision, 0);
    EXPECT_TRUE(core::parseUuid(fresh.id).has_value());
    EXPECT_EQ(fresh.id, fresh.id.toUpper());
    EXPECT_NE(MokuNote().id, fresh.id);

    const MokuNote meeting("M1", "Toplantı", "özet", "work", "meeting", 9, "2024-05-01T12:00:00Z", 1800,
                           QStringList{"mic.m4a"});
    EXPECT_EQ(MokuNote::fromJson(meeting.toJson()), meeting);
    EXPECT_EQ(meeting.body().keys(), (QStringList{"content", "drawerId", "id", "kind", "revision", "title"}));
    EXPECT_FALSE(fresh.toJson().contains("createdAt"));

    QJsonObject sparse = noteJson("A");
    sparse.insert("createdAt", QJsonValue::Null);
    sparse.insert("extra", 1);
    EXPECT_EQ(MokuNote::fromJson(sparse).createdAt, std::nullopt);
    QJsonObject noRevision = noteJson("A");
    noRevision.remove("revision");
    EXPECT_THROW(MokuNote::fromJson(noRevision), core::JsonDecodeError);
}

TEST_F(NotesStoreTest, RefreshKeepsTheServerOrderAndReportsFailures) {
    server.route("GET", "/api/notes",
                 Response::json(200, QJsonObject{{"notes", QJsonArray{noteJson("B"), noteJson("A")}}}));
    await(notes.refresh());
    ASSERT_EQ(notes.notes().size(), 2);
    EXPECT_EQ(notes.notes()[0].id, "B");
    EXPECT_FALSE(notes.busy());

    QJsonObject broken = noteJson("C");
    broken.remove("revision");
    server.route("GET", "/api/notes", Response::json(200, QJsonObject{{"notes", QJsonArray{noteJson("D"), broken}}}));
    await(notes.refresh());
    EXPECT_EQ(notes.error(), "Sunucunun yanıtı okunamadı.");
    EXPECT_EQ(notes.notes().size(), 2);

    server.route("GET", "/api/notes", answer(503));
    await(notes.refresh());
    EXPECT_EQ(notes.error(), "Zibo’nun AI bağlantısı şu anda kullanılamıyor. Biraz sonra yeniden dene.");
    EXPECT_EQ(notes.notes()[0].id, "B");
}

TEST_F(NotesStoreTest, SaveValidatesAndPutsTheServerCopyInFront) {
    answerSaves();
    EXPECT_EQ(saveFailure(MokuNote("X", " \n\t ")), kTitleError);
    EXPECT_EQ(saveFailure(MokuNote("X", QString(121, ' ') + "a")), kTitleError);
    EXPECT_EQ(saveFailure(MokuNote("X", "ok", QString(40001, 'c'))), kTitleError);
    EXPECT_TRUE(server.requests().isEmpty());

    routeSave("X");
    const MokuNote longest("X", QString(20, ' ') + QString(100, 't'), QString(40000, 'c'));
    const MokuNote saved = await(notes.save(longest));
    EXPECT_EQ(saved.revision, 1);
    EXPECT_EQ(server.requests().last().json().object(), longest.body());

    routeSave("Y");
    await(notes.save(MokuNote("Y", "ikinci")));
    await(notes.save(saved));  // already listed: one copy, in front
    ASSERT_EQ(notes.notes().size(), 2);
    EXPECT_EQ(notes.notes()[0].id, "X");
    EXPECT_EQ(notes.notes()[0].revision, 2);
}

TEST_F(NotesStoreTest, TheNoteIdStaysOnePathSegment) {
    answerSaves();
    server.route("PUT", "/api/notes/a/b?c#d", saveHandler);
    const MokuNote odd("a/b?c#d", "garip");
    EXPECT_EQ(await(notes.save(odd)).id, "a/b?c#d");
    const RecordedRequest sent = server.requests().last();
    EXPECT_EQ(sent.target, "/api/notes/a%2Fb%3Fc%23d");
    EXPECT_TRUE(sent.query.isEmpty());

    for (const char* unusable : {"..", ".", ""}) {
        EXPECT_EQ(saveFailure(MokuNote(unusable, "t")), "Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?");
    }
    await(notes.deleteNote(MokuNote("..", "t")));
    EXPECT_EQ(notes.error(), "Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NotesStoreTest, DraftSave) {
    answerSaves();
    MokuNote draft = notes.draft();
    routeSave(draft.id);
    draft.title = "Taslak";
    notes.setDraft(draft);
    await(notes.saveDraft());
    EXPECT_EQ(notes.draft().revision, 1);
    EXPECT_EQ(notes.notes().value(0).title, "Taslak");
    EXPECT_FALSE(notes.busy());

    draft = notes.draft();
    draft.title = "";
    notes.setDraft(draft);
    await(notes.saveDraft());
    EXPECT_EQ(notes.error(), kTitleError);
    EXPECT_EQ(notes.draft(), draft);
}

TEST_F(NotesStoreTest, QuickNoteTakesItsTitleFromTheFirstSeventyCharacters) {
    answerSaves();
    // Quick notes get a new id, so the route is made when the request arrives.
    QObject::connect(&server, &LoopbackHttpServer::requestReceived, &notes,
                     [this](const RecordedRequest& request) { server.route("PUT", request.path, saveHandler); });
    const QString cedilla = QString::fromUtf8("s\u0327");  // one character, two code units
    QString text;
    for (int i = 0; i < 200; ++i) text += cedilla;

    std::optional<std::exception_ptr> outcome;
    notes.saveQuickNote(text, [&](std::exception_ptr failure) { outcome = failure; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    const QJsonObject sent = server.requests().last().json().object();
    EXPECT_EQ(sent["title"].toString(), text.left(140));
    EXPECT_EQ(sent["content"].toString(), text);
    EXPECT_TRUE(core::parseUuid(sent["id"].toString()).has_value());
    EXPECT_EQ(notes.notes().value(0).content, text);

    outcome.reset();
    notes.saveQuickNote(" \n ", [&](std::exception_ptr failure) { outcome = failure; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(server::userReadableText(*outcome), kTitleError);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(NotesStoreTest, DeleteSendsTheRevisionAndForgetsTheNote) {
    server.route("GET", "/api/notes",
                 Response::json(200, QJsonObject{{"notes", QJsonArray{noteJson("A", 7), noteJson("B")}}}));
    await(notes.refresh());
    MokuNote draft = notes.draft();
    notes.setMeetingDraft("A", notes.notes()[0]);

    server.route("DELETE", "/api/notes/A", answer(204));
    await(notes.deleteNote(notes.notes()[0]));
    const RecordedRequest sent = server.requests().last();
    EXPECT_EQ(sent.target, "/api/notes/A?revision=7");
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
    EXPECT_EQ(notes.notes().size(), 1);
    EXPECT_TRUE(notes.meetingDrafts().isEmpty());
    EXPECT_EQ(notes.draft(), draft);

    // Deleting the draft's note gives a fresh draft.
    server.route("DELETE", "/api/notes/" + draft.id, answer(200));
    await(notes.deleteNote(draft));
    EXPECT_NE(notes.draft().id, draft.id);

    server.route("DELETE", "/api/notes/B", Response::json(404, QJsonObject()));
    await(notes.deleteNote(notes.notes()[0]));
    EXPECT_EQ(notes.error(), "Bu özellik bağlı olduğun sunucuda henüz yok. Güncel yerel API ile test et.");
    EXPECT_EQ(notes.notes().size(), 1);
}

TEST_F(NotesStoreTest, BusyOperationsAreDroppedAndResetDropsLateReplies) {
    server.route("GET", "/api/notes",
                 delayed(200ms, Response::json(200, QJsonObject{{"notes", QJsonArray{noteJson("A")}}})));
    QCoro::Task<> first = notes.refresh();
    EXPECT_TRUE(notes.busy());
    await(notes.refresh());
    await(notes.deleteNote(MokuNote("Z", "z")));
    await(notes.saveDraft());
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().size(), 1);

    notes.reset();
    EXPECT_FALSE(notes.busy());
    server.route("GET", "/api/notes", Response::json(200, QJsonObject{{"notes", QJsonArray{}}}));
    QCoro::Task<> second = notes.refresh();  // runs at once after the reset
    EXPECT_TRUE(notes.busy());
    await(std::move(first));
    EXPECT_TRUE(notes.notes().isEmpty());
    await(std::move(second));
    EXPECT_FALSE(notes.busy());
    EXPECT_EQ(server.requests().size(), 2);

    // A save whose reply comes after a reset fails as cancelled and changes nothing.
    answerSaves();
    server.route("PUT", "/api/notes/S", [this](const RecordedRequest& request) {
        Response response = saveHandler(request);
        response.delay = 200ms;
        return response;
    });
    QCoro::Task<MokuNote> late = notes.save(MokuNote("S", "geç"));
    ASSERT_TRUE(server.waitForRequests(3));
    notes.reset();
    EXPECT_THROW(await(std::move(late)), server::CancelledError);
    EXPECT_TRUE(notes.notes().isEmpty());

    bool called = false;
    QObject::connect(&server, &LoopbackHttpServer::requestReceived, &notes, [&] { notes.reset(); });
    notes.saveQuickNote("hızlı not", [&](std::exception_ptr) { called = true; });
    ASSERT_TRUE(server.waitForRequests(4));
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tavlo::test
