#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "Fixtures.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/AppNotificationsCard.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/memory/MemoryNotificationCalls.h"
#include "support/AccessibleEventLog.h"
#include "support/AtSpiSignalLog.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"
#include "support/SkipsByDesign.h"

namespace tavlo::notifications {
namespace {

class SwitchableBadges : public AppBadgeBackend {
public:
    bool trusted() const override { return trusted_; }
    QMap<QString, VudeBadge> read(const QMap<QString, QUrl>& urls) const override {
        QMap<QString, VudeBadge> result;
        for (const QString& id : urls.keys()) result.insert(id, VudeBadge::absent());
        return result;
    }
    std::atomic<bool> trusted_{true};
};

class SourcesCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& file : {QStringLiteral("com.slack.Slack.desktop"), QStringLiteral("discord.desktop")})
            ASSERT_FALSE(test::writeDesktopEntry(applications, file).isEmpty());
        calls.setObserving(true);
    }

    QString status(const QString& id) const {
        return card->row(id)->findChild<QLabel*>(QStringLiteral("status"))->text();
    }
    QStringList menu(const QString& id) const {
        QStringList texts;
        for (const QAction* action : card->row(id)->actions()) texts << action->text();
        return texts;
    }

    QTemporaryDir home;
    QString applications = home.path() + QStringLiteral("/applications");
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    SwitchableBadges badges;
    core::FakeClock clock;
    AppNotificationCapability model{
        AppCapabilityEnvironment{
            *preferences, badges, platform::ApplicationFolders({applications}), {}, {}, clock, clock},
        false};
    LocalNotificationInbox inbox{clock, clock};
    platform::MemoryNotificationCalls calls;
    DesktopNotificationBackend backend{calls, model.sourceNames(), clock};
    VisibleNotificationCapture capture{CaptureEnvironment{inbox, backend, calls, model.sourceNames(),
                                                          [] { return true; }, *preferences, clock, clock, nullptr},
                                       false};
    std::unique_ptr<AppNotificationsCard> card =
        std::make_unique<AppNotificationsCard>(model, capture, AppNotificationsCardActions{}, true);
};

TEST_F(SourcesCardTest, EachSourceReadsItsStateInRuleOrder) {
    card->resize(520, 1100);
    card->show();
    EXPECT_EQ(status(QStringLiteral("gmail")), "Uygulama bulunamadı · Yeniden seç");
    EXPECT_NE(card->row(QStringLiteral("gmail"))->findChild<QPushButton*>(QStringLiteral("choose")), nullptr);
    EXPECT_EQ(card->row(QStringLiteral("gmail"))->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(status(QStringLiteral("slack")), "Kapalı");
    EXPECT_EQ(card->row(QStringLiteral("messages"))->findChild<QLabel*>(QStringLiteral("name"))->text(),
              "Signal · Element");
    EXPECT_TRUE(card->header()->text().contains(QStringLiteral("0 açık")));

    card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.enabled().contains(QStringLiteral("slack")); }, 5000));
    EXPECT_TRUE(card->header()->text().contains(QStringLiteral("1 açık")));
    EXPECT_EQ(status(QStringLiteral("slack")), "Seçili · İçerik takibi henüz başlamadı");
    capture.synchronizeSelection();
    EXPECT_EQ(status(QStringLiteral("slack")), "Takip açık · Henüz içerik alınmadı; uygulama izinleri doğrulanmadı");
    QCoreApplication::processEvents();
    // The picture shows every source's row inside the card, the last above the buttons.
    QWidget* last = card->row(QStringLiteral("teams"));
    ASSERT_TRUE(last->isVisible());
    EXPECT_LT(last->mapTo(card.get(), QPoint(0, last->height())).y(), card->height());
    EXPECT_TRUE(test::saveScreenshot(*card, QStringLiteral("notifications-sources-card")));

    badges.trusted_ = false;
    card->row(QStringLiteral("discord"))->findChild<QCheckBox*>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.waitingForAccess().isEmpty(); }, 5000));
    EXPECT_TRUE(card->row(QStringLiteral("discord"))->findChild<QCheckBox*>()->isChecked()) << "waiting shows as on";
    EXPECT_EQ(status(QStringLiteral("discord")),
              "Bekliyor · Uygulama rozetleri oturum veri yolundan (D-Bus) dinlenemiyor");
    EXPECT_TRUE(card->header()->text().contains(QStringLiteral("1 açık")));
    model.refresh();
    const auto access = [&] {
        for (const QPushButton* button : card->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Bildirim izleyicisini yeniden dene"))
                return button->isVisibleTo(card.get());
        return false;
    };
    EXPECT_TRUE(access()) << "offered only while untrusted";
    badges.trusted_ = true;
    model.refresh();
    EXPECT_FALSE(access());
}

// The capture tells of a change many times a second while a source is on: the rows stay the same widgets, their texts
// change only where what they show does, and a closed page is left alone until it opens again.
TEST_F(SourcesCardTest, CaptureChangesKeepTheRowsAndAClosedPageCatchesUpAsItOpens) {
    card->resize(520, 1100);
    card->show();
    card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.enabled().contains(QStringLiteral("slack")); }, 20000));
    capture.synchronizeSelection();
    QWidget* row = card->row(QStringLiteral("slack"));
    const QCheckBox* toggle = row->findChild<QCheckBox*>();
    for (int i = 0; i < 50; ++i) emit capture.changed();
    EXPECT_EQ(card->row(QStringLiteral("slack")), row) << "the row was built again";
    EXPECT_EQ(row->findChild<QCheckBox*>(), toggle);
    EXPECT_TRUE(toggle->isChecked());

    card->hide();
    model.setEnabled(QStringLiteral("slack"), false);
    EXPECT_EQ(status(QStringLiteral("slack")), "Takip açık · Henüz içerik alınmadı; uygulama izinleri doğrulanmadı")
        << "a closed page is not redrawn";
    card->show();
    EXPECT_EQ(status(QStringLiteral("slack")), "Kapalı") << "the page shows what changed as it opens";
    EXPECT_FALSE(card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->isChecked());
}

// A screen reader hears no flood: a capture that tells of changes that show nothing new sends it no event at all.
TEST_F(SourcesCardTest, CaptureChangesThatShowNothingNewAreSilentWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_notifications_screen_reader_tests");
    card->resize(520, 1100);
    card->show();
    card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.enabled().contains(QStringLiteral("slack")); }, 20000));
    capture.synchronizeSelection();
    // The window's own activation and first focus are told as it comes up: they are not what is counted.
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get(), 20000));
    QCoreApplication::processEvents();
    ::tavlo::test::AccessibleEventLog told;
    const auto heard = [&] {
        QStringList events;
        for (const auto& event : told.events)
            events
                << QStringLiteral("%1 %2 %3").arg(int(event.type), 0, 16).arg(int(event.role), 0, 16).arg(event.name);
        return events;
    };
    for (int i = 0; i < 60; ++i) emit capture.changed();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard(), QStringList());
    card->hide();
    told.events.clear();
    for (int i = 0; i < 60; ++i) emit capture.changed();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard(), QStringList()) << "a closed page tells nothing";
}

// The sources' controls are heard with the application they are for, the fold's header without its arrow.
TEST_F(SourcesCardTest, EachControlNamesItsApplicationAndTheHeaderIsHeardWithoutItsArrow) {
    card->show();
    const QPushButton* choose = card->row(QStringLiteral("gmail"))->findChild<QPushButton*>(QStringLiteral("choose"));
    ASSERT_NE(choose, nullptr);
    const QString gmail = card->row(QStringLiteral("gmail"))->findChild<QLabel*>(QStringLiteral("name"))->text();
    EXPECT_EQ(choose->accessibleName(), gmail + " için uygulama seç");
    EXPECT_EQ(card->header()->accessibleName(), "Uygulama bildirimleri, 0 açık");
    EXPECT_EQ(card->header()->accessibleDescription(), "Açık");
}

// Tab follows the card as it stands on the screen though its rows are built after the window's other controls (as
// the page opens): from the header through each source's control, on to the controls under them, then to what
// follows the card.
TEST_F(SourcesCardTest, TabGoesThroughTheRowsInTheirPlaceThoughTheyAreBuiltLater) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("önce"), &window);
    column->addWidget(before);
    auto* placed = new AppNotificationsCard(model, capture, AppNotificationsCardActions{}, true, &window);
    column->addWidget(placed);
    column->addWidget(new QPushButton(QStringLiteral("sonra"), &window));
    window.resize(520, 1400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
    ASSERT_NE(placed->row(QStringLiteral("slack")), nullptr);

    // The controls in the order Tab reaches them, each named by its text or accessible name, from "önce" on.
    before->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int press = 0; press < 30; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == before) break;
        const auto* button = qobject_cast<QAbstractButton*>(focused);
        reached << (focused->accessibleName().isEmpty() && button ? button->text() : focused->accessibleName());
    }
    // As they stand on the screen, top to bottom and left to right.
    QList<QWidget*> shown;
    for (QWidget* control : window.findChildren<QWidget*>())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible()) shown << control;
    std::sort(shown.begin(), shown.end(), [&](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(&window, QPoint(0, 0)), pb = b->mapTo(&window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList expected;
    for (QWidget* control : std::as_const(shown)) {
        if (control == before) continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        expected << (control->accessibleName().isEmpty() && button ? button->text() : control->accessibleName());
    }
    ASSERT_GT(expected.size(), 5);
    EXPECT_EQ(reached, expected);
}

// The fold opened or closed is told on the accessibility bus as its header's expanded state, which a screen reader
// keeps as it was last told.
TEST_F(SourcesCardTest, TheFoldOpenedOrClosedIsToldOnTheBusWhereAScreenReaderListens) {
    ::tavlo::test::AtSpiSignalLog bus;
    if (!bus.listening())
        GTEST_SKIP() << tavlo::test::kSkipsByDesign << "no accessibility bus: tavlo_notifications_screen_reader_tests";
    card = std::make_unique<AppNotificationsCard>(model, capture, AppNotificationsCardActions{}, false);
    card->show();
    QPushButton& header = *card->header();
    header.click();
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 1)) << "the opening was not told";
    header.click();
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 0)) << "the closing was not told";
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("collapsed"), 1));
}

// "Masaüstü bildirim ayarları" asks the shell to open the desktop's settings; when none could start, the card says
// why under the button.
// A screen reader's Toggle turns a source's switch without a click: the source is chosen and followed as by a click,
// and turned off again the same way.
TEST_F(SourcesCardTest, AScreenReadersToggleChoosesASourceAsAClickDoes) {
    card->resize(520, 1100);
    card->show();
    test::toggleAsScreenReader(*card->row(QStringLiteral("slack"))->findChild<QCheckBox*>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.enabled().contains(QStringLiteral("slack")); }, 20000));
    EXPECT_EQ(status(QStringLiteral("slack")), "Seçili · İçerik takibi henüz başlamadı");
    EXPECT_TRUE(card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->isChecked());

    test::toggleAsScreenReader(*card->row(QStringLiteral("slack"))->findChild<QCheckBox*>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.enabled().contains(QStringLiteral("slack")); }, 20000));
    EXPECT_EQ(status(QStringLiteral("slack")), "Kapalı");
}

// Where the programs' badges cannot be listened to, a screen reader's Toggle leaves the source waiting for that access:
// its switch shows on and its row says what it waits for, while nothing is stored as chosen; toggled off, it waits no
// more, still storing nothing.
TEST_F(SourcesCardTest, AScreenReadersToggleOnASourceThatWaitsForAccessShowsItOnAndStoresNothing) {
    badges.trusted_ = false;
    model.refresh();
    card->resize(520, 1100);
    card->show();
    const auto toggle = [&] { return card->row(QStringLiteral("slack"))->findChild<QCheckBox*>(); };
    test::toggleAsScreenReader(*toggle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.waitingForAccess().contains(QStringLiteral("slack")); }, 20000));
    EXPECT_TRUE(toggle()->isChecked()) << "waiting shows as on";
    EXPECT_EQ(status(QStringLiteral("slack")),
              "Bekliyor · Uygulama rozetleri oturum veri yolundan (D-Bus) dinlenemiyor");
    EXPECT_TRUE(core::profileChoices::notificationSources.read(*preferences).isEmpty());

    test::toggleAsScreenReader(*toggle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.waitingForAccess().isEmpty(); }, 20000));
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_EQ(status(QStringLiteral("slack")), "Kapalı");
    EXPECT_TRUE(core::profileChoices::notificationSources.read(*preferences).isEmpty());
}

TEST_F(SourcesCardTest, TheDesktopSettingsButtonOpensThemOrSaysWhyNot) {
    int asked = 0;
    QString note = QStringLiteral("Masaüstü ayarları açılamadı.");
    card = std::make_unique<AppNotificationsCard>(model, capture,
                                                  AppNotificationsCardActions{{},
                                                                              [&] {
                                                                                  ++asked;
                                                                                  return note;
                                                                              }},
                                                  true);
    card->resize(520, 1100);
    card->show();
    QPushButton* settings = nullptr;
    for (QPushButton* button : card->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Masaüstü bildirim ayarları")) settings = button;
    ASSERT_NE(settings, nullptr);
    auto* shown = card->findChild<QLabel*>(QStringLiteral("notificationSettingsNote"));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isVisible());
    settings->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), note);
    QCoreApplication::processEvents();
    for (const int scale : {1, 2}) {
        QPixmap picture(card->size() * scale);
        picture.setDevicePixelRatio(scale);
        card->render(&picture);
        ASSERT_TRUE(
            picture.save(QDir(tavlo::test::screenshotFolder())
                             .filePath(QStringLiteral("notifications-sources-card-settings-note@%1x.png").arg(scale))));
        // The note is written where it stands: its area holds more than the card's background.
        const QRect area(shown->mapTo(card.get(), QPoint(0, 0)) * scale, shown->size() * scale);
        const QImage image = picture.toImage().copy(area);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 2) << scale;
    }
    // Opened the next time: the note goes.
    note.clear();
    settings->click();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(shown->isVisible());
}

// The reason a chosen source does not start is on its own row, not only further down the card.
TEST_F(SourcesCardTest, AChosenSourceOnABusThatRefusesMonitoringSaysWhyOnItsRow) {
    calls.setObserving(false);
    card->show();
    card->row(QStringLiteral("slack"))->findChild<QCheckBox*>()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.enabled().contains(QStringLiteral("slack")); }, 5000));
    capture.synchronizeSelection();
    EXPECT_EQ(status(QStringLiteral("slack")),
              "Seçili · Oturum veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor");
    calls.setObserving(true);
    capture.synchronizeSelection();
    EXPECT_EQ(status(QStringLiteral("slack")), "Takip açık · Henüz içerik alınmadı; uygulama izinleri doğrulanmadı");
}

TEST_F(SourcesCardTest, FoldedShowsOnlyTheHeaderAndOnlyAddedSourcesCanBeRemoved) {
    card = std::make_unique<AppNotificationsCard>(model, capture, AppNotificationsCardActions{}, false);
    card->show();
    EXPECT_FALSE(card->row(QStringLiteral("slack"))->isVisible());
    EXPECT_TRUE(card->header()->text().endsWith(QStringLiteral("▾")));
    EXPECT_EQ(card->header()->accessibleDescription(), "Kapalı");
    card->header()->click();
    EXPECT_TRUE(card->row(QStringLiteral("slack"))->isVisible());
    EXPECT_EQ(card->header()->accessibleDescription(), "Açık");

    model.adoptApplication(std::nullopt, test::writeDesktopEntry(home.path(), QStringLiteral("own.desktop"), "Kendi"));
    const QString added = model.sources().last().id;
    EXPECT_EQ(menu(QStringLiteral("mail")), QStringList{"Uygulamayı değiştir…"});
    EXPECT_EQ(menu(added), (QStringList{"Uygulamayı değiştir…", "Listeden kaldır"}));
    card->row(added)->actions().last()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.sources().size() == 9; }, 5000));
}

}  // namespace
}  // namespace tavlo::notifications
