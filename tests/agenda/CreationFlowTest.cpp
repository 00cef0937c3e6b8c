#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "FakeAgendaWriter.h"
#include "agenda/MokuAgendaCreation.h"
#include "core/Clock.h"

namespace tavlo::agenda {
namespace {

using namespace test;

// A flow over a fake writer; tables build one per case.
struct CreationHarness {
    CreationHarness() {
        auto owned = std::make_unique<FakeAgendaWriter>();
        writer = owned.get();
        flow = std::make_unique<MokuAgendaCreation>(
            MokuAgendaCreation::Environment{clock, clock, [this] { return signedIn; },
                                            [this](MokuCreationKind kind) { savedKinds.append(kind); }, turkish,
                                            istanbul},
            std::move(owned));
    }

    static MokuSchedule schedule(const char* start = "2025-03-14T15:00", std::optional<QString> end = std::nullopt) {
        return MokuSchedule{QStringLiteral(" Ekip toplantısı "), QString::fromLatin1(start), end};
    }

    core::FakeClock clock{at(12)};
    bool signedIn = true;
    QList<MokuCreationKind> savedKinds;
    FakeAgendaWriter* writer = nullptr;
    std::unique_ptr<MokuAgendaCreation> flow;
    QStringList replies;
    std::function<void(QString)> reply = [this](QString text) { replies.append(text); };
};

class CreationFlowTest : public ::testing::Test, public CreationHarness {};

TEST_F(CreationFlowTest, BeginOpensOneDraftWithTheDefaultCalendar) {
    ASSERT_TRUE(flow->begin(MokuCreationKind::event, schedule()));
    const MokuCreationDraft draft = *flow->draft();
    EXPECT_EQ(draft.title, " Ekip toplantısı ");
    EXPECT_EQ(draft.start, at(15));
    EXPECT_EQ(draft.end, at(16));
    EXPECT_EQ(draft.calendarID, "home");
    EXPECT_TRUE(flow->allowed());
    EXPECT_EQ(flow->calendars().size(), 2);

    EXPECT_FALSE(flow->begin(MokuCreationKind::reminder, schedule("2025-03-14T18:00")));
    EXPECT_EQ(flow->draft()->id, draft.id);
}

TEST_F(CreationFlowTest, AnEndNotAfterTheStartRefusesAnEventButNotAReminder) {
    const MokuSchedule sameEnd = schedule("2025-03-14T15:00", QStringLiteral("2025-03-14T15:00"));
    EXPECT_FALSE(flow->begin(MokuCreationKind::event, sameEnd));
    ASSERT_TRUE(flow->begin(MokuCreationKind::reminder, sameEnd));
    EXPECT_EQ(flow->draft()->end, flow->draft()->start);
    EXPECT_EQ(flow->draft()->calendarID, "tasks");
}

TEST_F(CreationFlowTest, SavesOnALaterTurnAndRepliesWithTheUntrimmedTitle) {
    flow->begin(MokuCreationKind::event, schedule());
    flow->save(reply);
    EXPECT_TRUE(flow->busy());
    EXPECT_TRUE(writer->saved.isEmpty());
    clock.runNextTurns();
    ASSERT_EQ(writer->saved.size(), 1);
    EXPECT_EQ(writer->saved[0].calendarID, "home");
    EXPECT_FALSE(flow->draft());
    EXPECT_FALSE(flow->busy());
    EXPECT_EQ(savedKinds, QList<MokuCreationKind>{MokuCreationKind::event});
    EXPECT_EQ(replies,
              QStringList{QString::fromUtf8("Etkinliği takvimine kaydettim:  Ekip toplantısı  · 14 Mar 2025 15:00.")});
}

TEST_F(CreationFlowTest, AResetBeforeTheDeferredWriteWritesNothing) {
    flow->begin(MokuCreationKind::reminder, schedule());
    flow->save(reply);
    flow->reset();
    clock.runNextTurns();
    EXPECT_TRUE(writer->saved.isEmpty());
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_TRUE(savedKinds.isEmpty());
}

TEST_F(CreationFlowTest, FailuresKeepTheDraftOpenWithTheirMessage) {
    const struct {
        const char* name;
        std::function<void(CreationHarness&)> setUp;
        std::function<void(CreationHarness&)> beforeWrite;
        const char* message;
    } cases[] = {
        {"signed out", [](CreationHarness& t) { t.signedIn = false; }, [](CreationHarness&) {},
         "Oturumunu ve Zibo kurulumunu tamamlayıp yeniden dene."},
        {"no access", [](CreationHarness& t) { t.writer->allowedState = false; }, [](CreationHarness&) {},
         "Kaydetmek için önce erişim izni ver."},
        {"start passed", [](CreationHarness& t) { t.clock.setNow(at(15)); }, [](CreationHarness&) {},
         "Gelecekte bir tarih ve saat seç."},
        {"signed out meanwhile", [](CreationHarness&) {}, [](CreationHarness& t) { t.signedIn = false; },
         "Oturumun değişti. Yeniden giriş yap."},
        {"writer refused", [](CreationHarness& t) { t.writer->saveFailure = "no such calendar"; },
         [](CreationHarness&) {}, "Kayıt oluşturulamadı. İzni ve seçili takvimi/listeyi kontrol edip yeniden dene."},
    };
    for (const auto& c : cases) {
        CreationHarness t;
        t.flow->begin(MokuCreationKind::event, schedule());
        c.setUp(t);
        t.flow->save(t.reply);
        c.beforeWrite(t);
        t.clock.runNextTurns();
        EXPECT_EQ(t.replies, QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(t.flow->error(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(t.flow->draft()) << c.name;
        EXPECT_FALSE(t.flow->busy()) << c.name;
    }
}

TEST_F(CreationFlowTest, ConfirmationWordsAreWholeTextsLoweredTheTurkishWay) {
    const struct {
        const char* text;
        bool confirms;
        bool cancels;
    } cases[] = {
        {"Kaydet.", true, false},       {"  KAYDET  ", true, false},           {"kaydet!", true, false},
        {"sayacı başlat", true, false}, {"Hatırlatıcıyı kaydet", true, false}, {"kaydet lütfen", false, false},
        {"KAYDETME", false, true},      {"TASLAĞI İPTAL ET", false, true},     {"TASLAĞI IPTAL ET", false, false},
        {"Vazgeç…", false, true},       {"Anımsatıcıyı kaydet", true, false},
    };
    for (const auto& c : cases) {
        CreationHarness t;
        t.flow->begin(MokuCreationKind::event, schedule());
        const bool taken = t.flow->handleConfirmation(QString::fromUtf8(c.text), t.reply);
        EXPECT_EQ(taken, c.confirms || c.cancels) << c.text;
        t.clock.runNextTurns();
        EXPECT_EQ(t.writer->saved.size(), c.confirms ? 1 : 0) << c.text;
        EXPECT_EQ(t.flow->draft().has_value(), !c.confirms && !c.cancels) << c.text;
        if (c.cancels) {
            EXPECT_EQ(t.replies, QStringList{QString::fromUtf8("Taslağı iptal ettim. Kayıt oluşturulmadı.")});
        }
    }
    EXPECT_FALSE(flow->handleConfirmation("kaydet", reply));  // no draft open
}

TEST_F(CreationFlowTest, WordsAreIgnoredWhileAPermissionRequestRuns) {
    writer->allowedState = false;
    flow->begin(MokuCreationKind::event, schedule());
    EXPECT_FALSE(flow->allowed());
    EXPECT_TRUE(flow->calendars().isEmpty());
    flow->requestPermission();
    EXPECT_TRUE(flow->busy());
    EXPECT_FALSE(flow->handleConfirmation("kaydet", reply));
    EXPECT_FALSE(flow->handleConfirmation("vazgeç", reply));
    EXPECT_TRUE(flow->draft());

    writer->requests.takeFirst()(false);
    EXPECT_FALSE(flow->busy());
    EXPECT_EQ(flow->error(),
              QString::fromUtf8("İzin verilmedi. Masaüstü ayarlarından erişimi açıp buraya dönebilirsin."));

    // Granted later (in the settings): the message goes and the default calendar is chosen.
    writer->setAllowed(true);
    EXPECT_TRUE(flow->allowed());
    EXPECT_EQ(flow->error(), std::nullopt);
    EXPECT_EQ(flow->draft()->calendarID, "home");
}

TEST_F(CreationFlowTest, AChosenCalendarSurvivesWhileItIsWritable) {
    flow->begin(MokuCreationKind::event, schedule());
    flow->edit([](MokuCreationDraft& draft) { draft.calendarID = "work"; });
    flow->refresh();
    EXPECT_EQ(flow->draft()->calendarID, "work");
    writer->eventCalendars.removeFirst();
    flow->refresh();
    EXPECT_EQ(flow->draft()->calendarID, "home");
}

}  // namespace
}  // namespace tavlo::agenda
