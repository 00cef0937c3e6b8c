#include "core/ProfileChoices.h"
#include "server/AccountFailure.h"
#include "server/AccountFixture.h"

namespace tavlo::test {
namespace {

using server::AccountFailure;
using server::MokuAccount;
using namespace std::chrono_literals;

class OnboardingProfileTest : public AccountTest {
protected:
    // Walks the pages to `step` from the welcome page, with valid details.
    void walkTo(int step) {
        account->setName("Ali Veli");
        account->setProfession("Mimar");
        account->setAge("34");
        while (account->step() < step) account->next();
        ASSERT_EQ(account->step(), step);
    }

    QString failureText(QCoro::Task<> task) {
        try {
            await(std::move(task));
        } catch (const AccountFailure& failure) {
            return failure.message();
        }
        return QStringLiteral("(no failure)");
    }
};

TEST_F(OnboardingProfileTest, PageMoves) {
    account->back();
    EXPECT_EQ(account->step(), MokuAccount::Welcome);
    walkTo(MokuAccount::NotificationSources);
    account->back();
    account->back();
    EXPECT_EQ(account->step(), MokuAccount::Drawer);
    walkTo(MokuAccount::NotificationSources);
    account->next();  // the last page saves
    EXPECT_EQ(account->step(), MokuAccount::Preparing);
    account->next();  // ignored while saving
    ASSERT_TRUE(settled());
    // Signed out, the failed save stays on the preparing page; forward leads back to the last page.
    EXPECT_EQ(account->step(), MokuAccount::Preparing);
    account->next();
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);

    neighbours.onboarding.complete_ = true;
    answerProfile(profileReply(QJsonObject{{"name", "Ali Veli"}}));
    signIn();
    ASSERT_EQ(account->step(), MokuAccount::Done);
    account->next();
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);
}

TEST_F(OnboardingProfileTest, BackStopsAtTheProfilePageOnceSignedIn) {
    signIn();
    ASSERT_EQ(account->step(), MokuAccount::Profile);
    account->back();
    EXPECT_EQ(account->step(), MokuAccount::Profile);
}

TEST_F(OnboardingProfileTest, DetailsPageChecks) {
    struct Case {
        const char* name;
        const char* profession;
        const char* age;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"A", "Mimar", "34", "Adını ve soyadını yaz."},
        {"  Ali  ", " M ", "34", "Mesleğini yaz."},
        {"Ali", "Mimar", " 34", "Yaşını 13 ile 120 arasında yaz."},
        {"Ali", "Mimar", "34\n", "Yaşını 13 ile 120 arasında yaz."},
        {"Ali", "Mimar", "12", "Yaşını 13 ile 120 arasında yaz."},
        {"Ali", "Mimar", "121", "Yaşını 13 ile 120 arasında yaz."},
        {"Ali", "Mimar", "3.5", "Yaşını 13 ile 120 arasında yaz."},
        {"Ali", "Mimar", "99999999999999999999", "Yaşını 13 ile 120 arasında yaz."},
        {"  Ali Veli \n", "Mimar", "+034", nullptr},
    };
    for (const Case& c : cases) {
        auto fresh = makeAccount();
        fresh->next();
        fresh->next();
        fresh->setName(c.name);
        fresh->setProfession(c.profession);
        fresh->setAge(c.age);
        fresh->next();
        if (c.error != nullptr) {
            EXPECT_EQ(fresh->error(), QString::fromUtf8(c.error)) << c.name << "/" << c.age;
            EXPECT_EQ(fresh->step(), MokuAccount::Profile);
        } else {
            EXPECT_EQ(fresh->step(), MokuAccount::Assistant);
            EXPECT_EQ(fresh->name(), "Ali Veli");
            EXPECT_EQ(fresh->age(), "34");
        }
    }
}

TEST_F(OnboardingProfileTest, PreparationKeepsThePageForThirtySecondsThenCompletes) {
    signIn();
    neighbours.agenda.reminders = true;
    neighbours.notifications.catalog = {"slack", "mail"};
    neighbours.applications.applications = {{"/apps/b.desktop", "Bravo"},
                                            {std::nullopt, "Nothing"},
                                            {"/apps/a.desktop", "Alfa"},
                                            {"/apps/c.desktop", "Charlie"}};
    neighbours.pocket.addResult = 1;
    account->setAbilities({"shortcuts", "notifications"});
    account->setFavoriteAppPaths({"/apps/a.desktop", "/apps/b.desktop", "/apps/gone.desktop"});
    account->setNotificationAppIDs({"mail", "unknown-source"});
    account->setDrawerURLs({QUrl::fromLocalFile("/home/ali/plan.pdf")});
    account->setTone("Kısa ve net");
    account->setGender("Kadın");
    walkTo(MokuAccount::NotificationSources);
    server.route("PUT", "/api/profile", Response::json(200, QJsonObject()));
    neighbours.journal.clear();

    account->next();
    const QDateTime started = clock.now();
    EXPECT_EQ(account->step(), MokuAccount::Preparing);
    EXPECT_EQ(account->preparationStartedAt(), started);
    EXPECT_TRUE(account->busy());
    EXPECT_EQ(account->workStyleTitle(), "Planlı ve akış odaklı");
    EXPECT_EQ(account->workStyleSummary(),
              "Mimar olarak çalışma biçimine kısa öneriler yakışıyor. 3 uygulamayı öne alıp bildirimleri yalnızca "
              "seçtiğin kaynaklarla sınırlıyorum.");

    // The server's answer arrives two seconds into the pause.
    clock.advance(2s);
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));
    const RecordedRequest put = server.requests("PUT", "/api/profile").value(0);
    EXPECT_EQ(put.json().object(), (QJsonObject{{"name", "Ali Veli"},
                                                {"profession", "Mimar"},
                                                {"age", 34},
                                                {"gender", "Kadın"},
                                                {"tone", "Kısa ve net"},
                                                {"abilities", QJsonArray{"calendar", "notifications", "shortcuts"}},
                                                {"favoriteApps", QJsonArray{"Bravo", "Alfa"}},
                                                {"notificationApps", QJsonArray{"mail"}}}));
    EXPECT_EQ(preferences->stringList(core::profileChoices::favoriteAppPaths.name),
              (QStringList{"/apps/a.desktop", "/apps/b.desktop", "/apps/gone.desktop"}));
    EXPECT_EQ(neighbours.journal, QStringList{"notifications.replaceSelection mail,unknown-source"});

    clock.advance(27999ms);
    QTest::qWait(10);
    EXPECT_FALSE(account->preparationFinished());
    clock.advance(1ms);
    EXPECT_TRUE(account->preparationFinished());
    EXPECT_TRUE(account->drawerURLs().isEmpty());
    EXPECT_EQ(account->step(), MokuAccount::Preparing);
    EXPECT_TRUE(neighbours.journal.contains("pocket.add 1 inbox"));
    // The welcome window closes as the setup completes, so the drawers keep telling where the file went.
    EXPECT_TRUE(
        neighbours.journal.contains("pocket.tellFilesMoved Seçtiğin 1 dosya veya klasör ~/Zibo/Gelenler "
                                    "klasörüne taşındı. Geri almak için: Ayarlar › Çekmece › Son taşıma — "
                                    "Geri al."))
        << neighbours.journal.join(u'\n').toStdString();

    clock.advance(599ms);
    EXPECT_EQ(account->step(), MokuAccount::Preparing);
    clock.advance(1ms);
    EXPECT_EQ(account->step(), MokuAccount::Done);
    EXPECT_TRUE(account->saved());
    EXPECT_FALSE(account->busy());
    EXPECT_EQ(neighbours.journal.last(), "onboarding.complete");
}

TEST_F(OnboardingProfileTest, AnUnansweredSaveTimesOutAfterTwentySeconds) {
    signIn();
    walkTo(MokuAccount::NotificationSources);
    server.route("PUT", "/api/profile", hanging());
    account->next();
    ASSERT_TRUE(server.waitForRequests(server.requests().size() + 1));
    clock.advance(19999ms);
    QTest::qWait(10);
    EXPECT_TRUE(account->busy());
    clock.advance(1ms);
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);
    EXPECT_EQ(account->error(), "Çalışma ortamını hazırlayamadım. Bağlantını kontrol edip yeniden deneyelim.");
    EXPECT_FALSE(account->preparationFinished());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(OnboardingProfileTest, FailuresReturnToTheLastPage) {
    signIn();
    walkTo(MokuAccount::NotificationSources);
    server.route("PUT", "/api/profile", Response::json(500, QJsonObject{{"message", "Profil kaydedilemedi"}}));
    account->next();
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);
    EXPECT_EQ(account->error(), "Profil kaydedilemedi");
    EXPECT_EQ(clock.pendingTimers(), 0);  // the pause was cancelled

    server.route("PUT", "/api/profile", Response::json(200, QJsonObject()));
    account->setDrawerURLs({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b")});
    neighbours.pocket.errorText = QStringLiteral("stale text");
    neighbours.pocket.addResult = 0;
    account->next();
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));
    clock.advance(30s);
    EXPECT_FALSE(account->busy());
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);
    EXPECT_EQ(account->error(), "Seçtiğin dosyaları çekmeceye ekleyemedim. Yeniden deneyelim.");
    EXPECT_FALSE(neighbours.onboarding.isComplete());

    server.route("PUT", "/api/profile", dropped());
    account->next();
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->error(), "Çalışma ortamını hazırlayamadım. Bağlantını kontrol edip yeniden deneyelim.");

    account->setAge("40\n");
    account->save();
    EXPECT_EQ(account->error(), "Yaşını kontrol et.");
    EXPECT_FALSE(account->busy());
}

TEST_F(OnboardingProfileTest, WorkStyleTitles) {
    struct Case {
        QSet<QString> abilities;
        bool apps;
        bool sources;
        const char* title;
    };
    const Case cases[] = {
        {{}, true, false, "Pratik ve doğrudan"},
        {{"calendar"}, true, true, "Planlı ve akış odaklı"},
        {{"calendar"}, true, false, "Planlı üretici"},
        {{}, true, true, "Akışını koruyan çoklu görevli"},
        {{"calendar", "notifications"}, false, false, "Ritmini seven planlayıcı"},
        {{"notifications"}, false, false, "Sakin odakçı"},
        {{}, false, false, "Pratik ve doğrudan"},
    };
    for (const Case& c : cases) {
        auto fresh = makeAccount();
        fresh->setAbilities(c.abilities);
        fresh->setFavoriteAppPaths(c.apps ? QSet<QString>{"/apps/a.desktop"} : QSet<QString>{});
        fresh->setNotificationAppIDs(c.sources ? QSet<QString>{"mail"} : QSet<QString>{});
        neighbours.agenda.calendar = c.abilities.contains("calendar");
        fresh->setAge("40");
        fresh->save();
        EXPECT_EQ(fresh->workStyleTitle(), QString::fromUtf8(c.title));
    }
}

TEST_F(OnboardingProfileTest, ProfileEdits) {
    EXPECT_EQ(failureText(account->updateSettings("Ali", {}, {}, {}, {})), "Önce hesabına giriş yap.");
    signIn();
    server.route("PATCH", "/api/profile", Response::json(200, QJsonObject()));

    EXPECT_EQ(failureText(account->updateSettings(QString(81, 'a'), {}, {}, {}, {})), "Ad soyad 2–80 karakter olmalı.");
    EXPECT_EQ(failureText(account->updateSettings(" A ", {}, {}, {}, {})), "Ad soyad 2–80 karakter olmalı.");
    EXPECT_EQ(failureText(account->updateSettings({}, QString(81, 'm'), {}, {}, {})),
              "Meslek en fazla 80 karakter olmalı.");
    EXPECT_EQ(failureText(account->updateSettings({}, {}, "12", {}, {})), "Yaşını 13 ile 120 arasında yaz.");
    EXPECT_EQ(failureText(account->updateSettings({}, {}, {}, {}, "kadın")), "Cinsiyet seçimini kontrol et.");
    EXPECT_EQ(requestCount("PATCH", "/api/profile"), 0);
    EXPECT_FALSE(account->busy());

    await(account->updateSettings({}, {}, {}, "Biraz oyuncu", {}));
    EXPECT_EQ(server.requests("PATCH", "/api/profile").last().json().object(), (QJsonObject{{"tone", "Biraz oyuncu"}}));
    await(account->updateSettings(" Ali Veli ", "", "   ", {}, ""));
    EXPECT_EQ(server.requests("PATCH", "/api/profile").last().json().object(),
              (QJsonObject{{"name", "Ali Veli"}, {"profession", ""}, {"age", QJsonValue::Null}, {"gender", ""}}));
    await(account->updateSettings({}, {}, " +45 ", {}, "Diğer"));
    EXPECT_EQ(server.requests("PATCH", "/api/profile").last().json().object(),
              (QJsonObject{{"age", 45}, {"gender", "Diğer"}}));

    server.route("PATCH", "/api/profile", Response::json(500, QJsonObject{{"message", "Olmadı"}}));
    EXPECT_EQ(failureText(account->updateSettings({}, {}, {}, "Kısa ve net", {})), "Olmadı");
    EXPECT_FALSE(account->busy());

    server.route("PATCH", "/api/profile", delayed(200ms));
    QCoro::Task<> running = account->updateSettings({}, {}, {}, "Kısa ve net", {});
    EXPECT_TRUE(account->busy());
    EXPECT_EQ(failureText(account->updateSettings({}, {}, {}, "Biraz oyuncu", {})),
              "Hesabın şu an güncelleniyor. Birkaç saniye sonra yeniden dene.");
    await(std::move(running));
    EXPECT_FALSE(account->busy());
}

// Flows suspended on the server or on the clock end with the account; under
// the sanitizer build a frame left suspended shows up as a leak.
TEST_F(OnboardingProfileTest, DestroyingTheAccountEndsTheFlowsThatWait) {
    signIn();
    walkTo(MokuAccount::NotificationSources);
    server.route("PUT", "/api/profile", Response::json(200, QJsonObject()));
    account->next();  // saved, then the preparing page waits on the clock
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));

    server.route("GET", "/api/profile", hanging());
    server.clearRequests();
    QCoro::Task<> refresh = account->refreshUsage();
    ASSERT_TRUE(server.waitForRequests(1));

    account.reset();
    EXPECT_TRUE(refresh.isReady());
}

}  // namespace
}  // namespace tavlo::test
