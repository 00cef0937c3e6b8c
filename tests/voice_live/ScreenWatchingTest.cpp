#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/AwaitTask.h"
#include "voice/live/RealtimeEvents.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

const QString kWatching =
    "Ekran izleme açık. Kullanıcı konuştukça ve uygulama değiştikçe öndeki pencereyi göreceksin. Ekranı anlatma; "
    "yalnızca “İzliyorum, ne yapalım?” gibi birkaç kelime söyle.";

class ScreenWatchingTest : public LiveSessionTest {
protected:
    // Ready, then watching with picture "A" sent.
    void watchingSession() {
        readySession();
        tools.screenOn = true;
        showPicture("A");
        ASSERT_EQ(run("watch_screen", {{"enabled", "false"}}), kWatching) << "the string false counts as missing";
        ASSERT_TRUE(session->watching());
    }
    QString run(const QString& name, const QJsonObject& arguments = {}) {
        return test::await(session->execute(name, arguments));
    }
    void showPicture(const QString& data) { tools.picture.base64 = data; }
    // The picture items sent, in order, and the deletions.
    QList<QJsonObject> pictures() const {
        QList<QJsonObject> found;
        for (const QJsonObject& event : eventsOf("conversation.item.create"))
            if (event["item"]["type"] == "message" && event["item"]["role"] == "user") found.append(event);
        return found;
    }
    bool waitForPictures(int count) {
        return waitUntil([&] { return pictures().size() >= count; });
    }
    QStringList deleted() const {
        QStringList ids;
        for (const QJsonObject& event : eventsOf("conversation.item.delete")) ids.append(event["item_id"].toString());
        return ids;
    }
    QString pictureID(int index) const { return pictures().at(index)["item"]["id"].toString(); }
    QString pictureData(int index) const {
        return pictures().at(index)["item"]["content"][1]["image_url"].toString().section(u',', 1);
    }
};

TEST_F(ScreenWatchingTest, AStartSendsACaptionedPictureOfTheFrontWindow) {
    watchingSession();
    ASSERT_TRUE(waitForPictures(1));
    const QJsonObject item = pictures().first()["item"].toObject();
    EXPECT_TRUE(QRegularExpression("^scr[0-9A-F]{24}$").match(item["id"].toString()).hasMatch());
    EXPECT_EQ(pictures().first(),
              events::pictureItem(item["id"].toString(),
                                  "[Ekran izleme] Öndeki pencere şimdi: Notlar · Ekran. Bu otomatik bir görüntü; "
                                  "kullanıcı sormadıkça anlatma, sorularını buna göre yanıtla.",
                                  "image/jpeg", "A"));
    EXPECT_EQ(traceLinesOf("screen_sent").last()["window"], "Notlar · Ekran");
    EXPECT_EQ(run("watch_screen"), "Ekranı zaten izliyorsun.");
    EXPECT_EQ(tools.captures, 1);
    EXPECT_EQ(run("watch_screen", {{"enabled", false}}), "Ekran izleme kapandı. Kısaca onayla.");
    EXPECT_FALSE(session->watching());
    EXPECT_EQ(tools.glowEnds, 1);
    EXPECT_TRUE(session->screenItems().isEmpty());
    // Stopping again only drops a leftover observation: the glow is left alone.
    session->stopWatching();
    EXPECT_EQ(tools.glowEnds, 1);
}

TEST_F(ScreenWatchingTest, WithScreenHelpOffTheSessionNeverWatchesAndTheModelHearsWhy) {
    readySession();
    EXPECT_EQ(test::await(session->startWatching(false)), "");
    EXPECT_FALSE(session->watching());
    applications.add({4200, "Mesajlar", true});
    applications.bringToFront(4200);
    clock.advance(1s);
    EXPECT_EQ(tools.captures, 0);
    // Asked for by the model, the capture refuses with the assistant's text.
    tools.captureFailure = "Ekran yardımı kapalı.";
    EXPECT_EQ(run("watch_screen", {{"enabled", true}}),
              "Ekranı izleyemiyorum: Ekran yardımı kapalı. Bunu kullanıcıya kısaca söyle.");
    EXPECT_FALSE(session->watching());
}

TEST_F(ScreenWatchingTest, AtMostTwoPicturesStayAndDuplicatesAddNothing) {
    watchingSession();
    // Mend: an identical picture sends nothing and records no id, so the
    // third distinct picture deletes the first, not a real one kept later.
    clock.advance(2s);
    ASSERT_EQ(test::await(session->sendScreen(true)), std::nullopt);
    EXPECT_EQ(session->screenItems().size(), 1);
    showPicture("B");
    test::await(session->sendScreen(true));
    EXPECT_TRUE(deleted().isEmpty());
    showPicture("C");
    test::await(session->sendScreen(true));
    ASSERT_TRUE(waitForPictures(3));
    ASSERT_TRUE(waitForEvent("conversation.item.delete"));
    settle();
    EXPECT_EQ(deleted(), QStringList{pictureID(0)});
    EXPECT_EQ(session->screenItems(), (QStringList{pictureID(1), pictureID(2)}));
    EXPECT_EQ(traceLinesOf("screen_sent").size(), 3);
}

TEST_F(ScreenWatchingTest, SpeechSendsAPictureOnlyAfterASecond) {
    watchingSession();
    showPicture("B");
    clock.advance(500ms);
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    settle();
    EXPECT_EQ(tools.captures, 1);
    clock.advance(1s);
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    ASSERT_TRUE(waitForPictures(2));
    EXPECT_EQ(traceLinesOf("screen_sent").last()["force"], false);
}

TEST_F(ScreenWatchingTest, AnotherRegularApplicationIsPicturedSevenTenthsOfASecondLater) {
    watchingSession();
    applications.add({4200, "Mesajlar", true});
    applications.add({4300, "Panel", false});
    applications.add({QCoreApplication::applicationPid(), "Tavlo", true});
    showPicture("B");
    applications.bringToFront(4300);
    applications.bringToFront(QCoreApplication::applicationPid());
    clock.advance(1s);
    EXPECT_EQ(tools.captures, 1) << "neither a panel nor this program counts";
    applications.bringToFront(4200);
    clock.advance(699ms);
    EXPECT_EQ(tools.captures, 1);
    clock.advance(1ms);
    ASSERT_TRUE(waitForPictures(2));
    // Once watching stops, activations are no longer followed.
    session->stopWatching();
    applications.bringToFront(kNotesPid);
    clock.advance(1s);
    EXPECT_EQ(tools.captures, 2);
}

TEST_F(ScreenWatchingTest, APasswordManagerInFrontIsNeverPictured) {
    readySession();
    tools.screenOn = true;
    tools.privateFront = true;
    EXPECT_EQ(run("watch_screen"), kWatching);
    EXPECT_EQ(tools.captures, 0);
    EXPECT_TRUE(session->watching());
}

TEST_F(ScreenWatchingTest, ACaptureThatEndsAfterWatchingStoppedSendsNothing) {
    watchingSession();
    ASSERT_TRUE(waitForPictures(1));
    tools.holdCaptures = true;
    showPicture("B");
    clock.advance(2s);
    auto pending = session->sendScreen(false);
    ASSERT_TRUE(tools.pendingCapture.has_value());
    // Meanwhile a second request is skipped, not queued.
    EXPECT_EQ(test::await(session->sendScreen(true)), std::nullopt);
    EXPECT_EQ(tools.captures, 2);
    session->stopWatching();
    tools.pendingCapture->resolve(true);
    EXPECT_EQ(test::await(std::move(pending)), std::nullopt);
    // Capturing was cleared: a new start captures again. The socket keeps the order, so
    // the new start's picture arriving next proves the late capture never went out.
    tools.holdCaptures = false;
    showPicture("C");
    EXPECT_EQ(run("watch_screen"), kWatching);
    EXPECT_EQ(tools.captures, 3);
    ASSERT_TRUE(waitForPictures(2));
    EXPECT_EQ(pictureData(1), "C");
}

TEST_F(ScreenWatchingTest, AScreenChangingToolIsFollowedByAPictureBeforeTheFollowUp) {
    watchingSession();
    showPicture("B");
    serverSends({{"type", "response.function_call_arguments.done"},
                 {"call_id", "c1"},
                 {"name", "press_keys"},
                 {"arguments", R"({"keys":"enter"})"}});
    ASSERT_TRUE(waitForEvent("response.create"));
    QList<QJsonObject> events = received();
    events.removeIf([](const QJsonObject& event) { return event["type"] == "input_audio_buffer.append"; });
    const qsizetype followUp = std::find_if(events.cbegin(), events.cend(),
                                            [](const QJsonObject& e) { return e["type"] == "response.create"; }) -
                               events.cbegin();
    ASSERT_GE(followUp, 2);
    EXPECT_EQ(events[followUp - 2], events::functionCallOutput("c1", "Pressed enter"));
    EXPECT_EQ(events[followUp - 1], pictures().last()) << "the picture goes in before the follow-up";
    EXPECT_EQ(pictures().size(), 2);
}

TEST_F(ScreenWatchingTest, ThreeLooksLeaveTheTwoNewestPictures) {
    readySession();
    for (const QString data : {"A", "B", "C"}) {
        showPicture(data);
        EXPECT_EQ(run("look_at_screen"),
                  "Ekran görüntüsü sohbete eklendi. Kullanıcı ekranda ne olduğunu sormadıysa anlatma; kısaca ne "
                  "yapmak istediğini sor. Sorduysa tek cümleyle özetle.");
    }
    ASSERT_TRUE(waitForPictures(3));
    ASSERT_TRUE(waitForEvent("conversation.item.delete"));
    const QJsonArray content = pictures().first()["item"].toObject()["content"].toArray();
    EXPECT_EQ(content.first().toObject()["text"], "Öndeki pencere: Notlar · Ekran");
    EXPECT_EQ(deleted(), QStringList{pictureID(0)});
    EXPECT_EQ(session->lastScreenData(), "C");
    tools.captureFailure = "Pencere kapandı.";
    EXPECT_EQ(run("look_at_screen"), "Ekrana bakamadım: Pencere kapandı.");
}

TEST_F(ScreenWatchingTest, OpeningSomethingShowsTheConversationGlowAfterwards) {
    readySession();
    EXPECT_EQ(run("open_url", {{"url", "https://example.com"}}), "example.com varsayılan tarayıcıda açıldı.");
    clock.advance(799ms);
    EXPECT_EQ(tools.glows, 0);
    clock.advance(1ms);
    EXPECT_EQ(tools.glows, 1);
    run("open_url", {{"url", "https://example.com"}});
    session->stop();
    clock.advance(1s);
    EXPECT_EQ(tools.glows, 1) << "not after the conversation ended";
}

}  // namespace
}  // namespace tavlo::voice::live
