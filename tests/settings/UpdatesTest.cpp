#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "KitFixture.h"
#include "core/Clock.h"
#include "platform/memory/MemoryUpdaterBackend.h"
#include "settings/MokuUpdateSettings.h"
#include "settings/MokuUpdates.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsToggle.h"

namespace tavlo::settings {
namespace {

using namespace std::chrono_literals;
using platform::MemoryUpdaterBackend;

OpenWork nothingOpen() {
    OpenWork work;
    work.setupComplete = true;
    return work;
}

// Nothing open but what `change` opens.
OpenWork with(const std::function<void(OpenWork&)>& change) {
    OpenWork work = nothingOpen();
    change(work);
    return work;
}

struct UpdatesFixture {
    explicit UpdatesFixture(std::optional<bool> enabledSetting = true, bool backendExists = true)
        : enabled(enabledSetting) {
        updates = std::make_unique<MokuUpdates>(
            UpdatesEnvironment{[this] { return enabled; },
                               [this, backendExists]() -> std::unique_ptr<platform::UpdaterBackend> {
                                   if (!backendExists) return nullptr;
                                   auto made = std::make_unique<MemoryUpdaterBackend>();
                                   made->startFailure = nextStartFailure;
                                   ++made_;
                                   backend = made.get();
                                   return made;
                               },
                               [this] { return work; }, clock, QStringLiteral("1.4"), std::nullopt});
    }
    platform::UpdaterDelegate& delegate() { return *backend->delegate(); }

    std::optional<bool> enabled;
    std::optional<QString> nextStartFailure;
    OpenWork work = nothingOpen();
    core::FakeClock clock;
    MemoryUpdaterBackend* backend = nullptr;
    int made_ = 0;
    std::unique_ptr<MokuUpdates> updates;
};

TEST(MokuUpdatesTest, TheDeferralRuleHoldsUpdatesBackForAnyOpenWork) {
    EXPECT_FALSE(MokuUpdateSafety::shouldDefer(true, false, false, false, false));
    EXPECT_TRUE(MokuUpdateSafety::shouldDefer(false, false, false, false, false));
    const struct {
        const char* name;
        OpenWork work;
        bool defers;
    } cases[] = {
        {"nothing open", nothingOpen(), false},
        {"setup unfinished", with([](OpenWork& w) { w.setupComplete = false; }), true},
        {"voice busy", with([](OpenWork& w) { w.voiceBusy = true; }), true},
        {"hands-free conversation", with([](OpenWork& w) { w.voiceSession = true; }), true},
        {"meeting", with([](OpenWork& w) { w.meetingActive = true; }), true},
        {"blank chat draft", with([](OpenWork& w) { w.chatDraft = QStringLiteral(" \n\t "); }), false},
        {"chat draft", with([](OpenWork& w) { w.chatDraft = QStringLiteral(" a "); }), true},
        {"agenda draft", with([](OpenWork& w) { w.agendaDraftOpen = true; }), true},
        {"reminder being completed", with([](OpenWork& w) { w.remindersBeingCompleted = true; }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(MokuUpdateSafety::shouldDefer(c.work), c.defers) << c.name;
}

TEST(MokuUpdatesTest, OnlyABooleanTrueStartsAndAFailedStartTriesAgainWithANewUpdater) {
    for (const std::optional<bool> setting : {std::optional<bool>(), std::optional<bool>(false)}) {
        UpdatesFixture f(setting);
        f.updates->start();
        EXPECT_EQ(f.updates->status(), QStringLiteral("Bu test paketinde güncelleme denetimi kapalı."));
        EXPECT_EQ(f.made_, 0);
        EXPECT_FALSE(f.updates->isAvailable());
    }
    UpdatesFixture failing(true, false);
    failing.updates->start();
    EXPECT_EQ(failing.updates->status(),
              QStringLiteral("Güncelleme denetimi başlatılamadı. Zibo’yu yeniden açıp dene."));

    UpdatesFixture f;
    f.nextStartFailure = QStringLiteral("no feed");
    f.updates->start();
    EXPECT_FALSE(f.updates->isAvailable());
    f.nextStartFailure.reset();
    f.updates->start();
    EXPECT_EQ(f.made_, 2);
    EXPECT_TRUE(f.updates->isAvailable());
    EXPECT_EQ(f.updates->status(), QStringLiteral("Güncellemeler hesabını ve tercihlerini korur."));
    // Once started, a second start is a no-op.
    f.updates->start();
    EXPECT_EQ(f.made_, 2);
    EXPECT_EQ(f.backend->starts, 1);
    EXPECT_EQ(f.updates->version(), QStringLiteral("1.4"));
}

// The version with its build number when the build has one; alone when it has none, never "(—)".
TEST(MokuUpdatesTest, TheVersionNamesTheBuildOnlyWhenItHasANumber) {
    struct Case {
        std::optional<QString> shortVersion;
        std::optional<QString> build;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("1.4"), QStringLiteral("27"), QStringLiteral("1.4 (27)")},
        {QStringLiteral("0.1.0"), std::nullopt, QStringLiteral("0.1.0")},
        {std::nullopt, QStringLiteral("27"), QStringLiteral("— (27)")},
        {std::nullopt, std::nullopt, QStringLiteral("—")},
    };
    core::FakeClock clock;
    for (const Case& c : cases) {
        const MokuUpdates updates(UpdatesEnvironment{[] { return std::optional<bool>(false); }, [] { return nullptr; },
                                                     [] { return nothingOpen(); }, clock, c.shortVersion, c.build});
        EXPECT_EQ(updates.version(), c.shown);
    }
}

TEST(MokuUpdatesTest, AutomaticSettingsWriteTheUpdaterAndFollowOnlyItsReports) {
    UpdatesFixture f;
    f.updates->start();
    f.updates->setAutomaticChecks(false);
    EXPECT_EQ(f.backend->writes, (QStringList{"checks=0", "downloads=0"}));
    EXPECT_FALSE(f.updates->automaticUpdates());
    f.updates->setAutomaticUpdates(true);
    EXPECT_EQ(f.backend->writes.mid(2), (QStringList{"checks=1", "downloads=1"}));
    EXPECT_TRUE(f.updates->automaticChecks());
    // The published values follow the updater's own changes, too.
    f.backend->setAutomaticDownloads(false);
    EXPECT_FALSE(f.updates->automaticUpdates());
}

TEST(MokuUpdatesTest, ChecksWaitForOpenWorkAndTheOutcomesSetTheStatus) {
    UpdatesFixture f;
    f.updates->start();
    f.updates->check();
    EXPECT_EQ(f.backend->checks, 0);
    EXPECT_EQ(f.updates->status(), QStringLiteral("Güncellemeler hesabını ve tercihlerini korur."));
    f.backend->setCanCheck(true);
    f.work.meetingActive = true;
    f.updates->check();
    EXPECT_EQ(f.backend->checks, 0);
    ASSERT_TRUE(f.delegate().mayCheck());
    EXPECT_EQ(f.delegate().mayCheck()->domain, QStringLiteral("velnar.updates"));
    EXPECT_EQ(f.delegate().mayCheck()->code, 1);
    f.work.meetingActive = false;
    EXPECT_FALSE(f.delegate().mayCheck());
    f.updates->check();
    EXPECT_EQ(f.backend->checks, 1);
    EXPECT_EQ(f.updates->status(), QStringLiteral("Yeni sürüm denetleniyor…"));

    f.delegate().updateFound(QStringLiteral("2.1"));
    EXPECT_EQ(f.updates->status(), QStringLiteral("Yeni sürüm hazır: 2.1."));
    const QString upToDate = QStringLiteral("Zibo güncel.");
    const QString failed =
        QStringLiteral("Güncelleme tamamlanamadı. Mevcut sürüm korunuyor; bağlantını kontrol edip yeniden dene.");
    const struct {
        QString domain;
        int code;
        QString status;
    } aborts[] = {
        {MemoryUpdaterBackend::kDomain, 1001, upToDate},
        {QStringLiteral("elsewhere"), 1001, failed},
        {MemoryUpdaterBackend::kDomain, 7, failed},
        {QStringLiteral("velnar.updates"), 1, failed},
    };
    for (const auto& a : aborts) {
        f.delegate().aborted({a.domain, a.code, QString()});
        EXPECT_EQ(f.updates->status(), a.status) << a.domain.toStdString() << a.code;
    }
}

// Whoever asked for a check hears how it ended, once, however late the updater reports.
TEST(MokuUpdatesTest, TheCheckAskedForIsAnsweredOnceWithItsOutcome) {
    const struct {
        const char* outcome;
        std::function<void(platform::UpdaterDelegate&)> report;
        QString answer;
    } outcomes[] = {
        {"a new version", [](platform::UpdaterDelegate& d) { d.updateFound(QStringLiteral("2.1")); },
         QStringLiteral("Yeni sürüm hazır: 2.1.")},
        {"none", [](platform::UpdaterDelegate& d) { d.updateNotFound(); }, QStringLiteral("Zibo güncel.")},
        {"none, as the updater's own error",
         [](platform::UpdaterDelegate& d) {
             d.aborted({MemoryUpdaterBackend::kDomain, 1001, QString()});
         },
         QStringLiteral("Zibo güncel.")},
        {"a failure",
         [](platform::UpdaterDelegate& d) {
             d.aborted({QStringLiteral("network"), 7, QString()});
         },
         QStringLiteral("Güncelleme tamamlanamadı. Mevcut sürüm korunuyor; bağlantını kontrol edip yeniden dene.")},
    };
    for (const auto& each : outcomes) {
        SCOPED_TRACE(each.outcome);
        UpdatesFixture f;
        f.updates->start();
        f.backend->setCanCheck(true);
        QStringList answers;
        const auto answer = [&answers](const QString& status) { answers << status; };

        // Held back at once: the reason is the status, and no answer comes later.
        f.work.chatDraft = QStringLiteral("yarım mesaj");
        f.updates->check(answer);
        f.work.chatDraft.clear();
        EXPECT_EQ(f.backend->checks, 0);
        f.delegate().updateNotFound();
        EXPECT_TRUE(answers.isEmpty());

        f.updates->check(answer);
        EXPECT_EQ(f.backend->checks, 1);
        EXPECT_TRUE(answers.isEmpty());
        each.report(f.delegate());
        EXPECT_EQ(answers, QStringList{each.answer});
        // A later report, such as an automatic check's, is no answer to it.
        f.delegate().updateNotFound();
        EXPECT_EQ(answers.size(), 1);
    }
}

TEST(MokuUpdatesTest, APostponedRelaunchResumesAtTheFirstTickAfterTheWorkEnds) {
    UpdatesFixture f;
    f.updates->start();
    int resumed = 0, replaced = 0;
    f.work.chatDraft = QStringLiteral("yarım mesaj");
    EXPECT_TRUE(f.delegate().postponeRelaunch([&replaced] { ++replaced; }));
    // A second postponement replaces the handler and restarts the timer.
    f.clock.advance(1500ms);
    EXPECT_TRUE(f.delegate().postponeRelaunch([&resumed] { ++resumed; }));
    EXPECT_EQ(f.updates->status(), QStringLiteral("Güncelleme hazır. Açık işin tamamlanınca yeniden başlatılacak."));
    f.clock.advance(2000ms);
    EXPECT_EQ(resumed, 0);
    f.clock.advance(300ms);
    f.work.chatDraft.clear();
    f.clock.advance(1699ms);
    EXPECT_EQ(resumed, 0);
    f.clock.advance(1ms);
    EXPECT_EQ(resumed, 1);
    f.clock.advance(10000ms);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_FALSE(f.delegate().postponeRelaunch([] {}));
}

TEST(MokuUpdateSettingsTest, WithUpdatesOffTheCardSaysSoAndItsControlsAreOff) {
    ui::kit::test::KitAppearance look;
    UpdatesFixture f(false);
    MokuUpdateSettings card(*f.updates);
    card.resize(560, card.sizeHint().height());
    card.show();
    QApplication::processEvents();
    EXPECT_EQ(card.statusLabel()->text(), QStringLiteral("Bu test paketinde güncelleme denetimi kapalı."));
    EXPECT_EQ(card.versionLabel()->text(), QStringLiteral("Sürüm 1.4"));
    EXPECT_FALSE(card.checkButton()->isEnabled());
    EXPECT_FALSE(card.automaticChecks()->isEnabled());
    EXPECT_FALSE(card.automaticUpdates()->isEnabled());
    // Nothing checks or updates without an updater: both switches read off beside the status that says so.
    EXPECT_FALSE(card.automaticChecks()->isOn());
    EXPECT_FALSE(card.automaticUpdates()->isOn());
    EXPECT_FALSE(card.lastCheckedLabel()->isVisible());
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(card, QStringLiteral("settings-updates-off"), base);
    // A disabled switch is drawn without the accent of an enabled one.
    auto* track = card.automaticChecks()->control();
    const QColor drawn = ui::kit::test::pixel(image, track->mapTo(&card, QPoint(5, track->height() / 2)));
    EXPECT_FALSE(ui::kit::test::near(drawn, vude::ZiboVudeAppearance::accent())) << drawn.name().toStdString();

    UpdatesFixture on;
    MokuUpdateSettings live(*on.updates);
    live.show();
    ASSERT_NE(on.backend, nullptr);
    on.backend->setCanCheck(true);
    on.backend->setLastChecked(QDateTime(QDate(2026, 12, 1), QTime(9, 30)));
    EXPECT_TRUE(live.checkButton()->isEnabled());
    EXPECT_TRUE(live.lastCheckedLabel()->isVisibleTo(&live));
    live.automaticChecks()->flip();
    EXPECT_FALSE(live.automaticUpdates()->isOn());
}

}  // namespace
}  // namespace tavlo::settings
