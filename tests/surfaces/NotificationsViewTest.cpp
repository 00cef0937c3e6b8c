#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "notifications/FakeNotificationHistory.h"
#include "notifications/LocalNotificationInbox.h"
#include "platform/memory/MemoryWorkspace.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "surfaces/NoticeRules.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;
using capabilities::CapabilityKind;
using notifications::AppNoticeSource;
using notifications::LocalNotificationEntry;
using notifications::MokuNotificationRow;
using notifications::NotificationMessage;

const QDateTime noon = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

LocalNotificationEntry entry(const QString& source, const QString& event, int minutesAgo,
                             std::optional<QString> sender = std::nullopt, QString title = QStringLiteral("Başlık"),
                             std::optional<QString> body = QStringLiteral("gövde")) {
    return {{source, notifications::kLocalSessionAccount, event},
            source == QLatin1String("telegram") ? QStringLiteral("Telegram") : source,
            std::move(sender),
            std::move(title),
            std::move(body),
            noon.addSecs(-60 * minutesAgo)};
}

QString contentID(const LocalNotificationEntry& entry) {
    return "content:" + entry.id.source + ":" + entry.id.account + ":" + entry.id.event;
}

// An applications folder holding Telegram's desktop entry.
struct Applications {
    Applications() {
        QFile file(dir.filePath("org.telegram.desktop.desktop"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Telegram\nExec=telegram-desktop\nIcon=telegram\n");
    }
    QTemporaryDir dir;
    platform::ApplicationFolders folders{{dir.path()}};
    QList<AppNoticeSource> sources{
        {"slack", "Slack", {"com.slack.Slack"}, std::nullopt},
        {"telegram", "Telegram", {"org.telegram.desktop"}, std::nullopt},
        {"other", "Telegram", {"nothing.here"}, std::nullopt},
    };
    QUrl telegram() const { return QUrl::fromLocalFile(dir.filePath("org.telegram.desktop.desktop")); }
};

TEST(NoticeRulesTest, ACapturedNoticeIsListedOnceAndItsJournalCopyStandsInOnceItExpires) {
    Applications apps;
    const LocalNotificationEntry fresh = entry("telegram", "1", 5, QStringLiteral("Ayşe"));
    const QList<NotificationMessage> journal{
        {contentID(fresh), "Telegram\nAyşe\nBaşlık\ngövde", fresh.receivedAt},
        {"content:telegram:x:0", "Telegram · Test\nDeneme", noon.addSecs(-3600)},
        {"content:telegram:x:9", "", noon.addSecs(-7200)},
        {"morning-summary", "Günaydın\nBugün iki toplantın var.", noon.addSecs(-1800)},
    };
    const auto list = notices::unified({fresh}, notices::history(journal), apps.sources, apps.folders);
    ASSERT_EQ(list.size(), 4);

    EXPECT_EQ(list[0].id, contentID(fresh));
    EXPECT_EQ(list[0].title, QStringLiteral("Telegram · Ayşe"));
    EXPECT_EQ(list[0].detail, QStringLiteral("Başlık\ngövde"));
    EXPECT_TRUE(list[0].unread());
    EXPECT_EQ(list[0].applicationURL, apps.telegram()) << "the first source that matches, by its desktop id";

    EXPECT_EQ(list[1].title, QStringLiteral("Zibo"));
    EXPECT_EQ(list[1].detail, QStringLiteral("Günaydın\nBugün iki toplantın var."));
    EXPECT_FALSE(list[1].applicationURL);

    EXPECT_EQ(list[2].title, QStringLiteral("Telegram · Test"));
    EXPECT_EQ(list[2].detail, QStringLiteral("Deneme"));
    EXPECT_FALSE(list[2].entry);
    EXPECT_FALSE(list[2].applicationURL) << "no source is named like a test entry";

    EXPECT_EQ(list[3].title, QString()) << "an empty text is one empty line";
    EXPECT_EQ(list[3].detail, QString());
}

TEST(NoticeRulesTest, SourcesMatchInListOrderAndEqualDatesSortById) {
    Applications apps;
    LocalNotificationEntry byName = entry("unknown", "b", 1);
    byName.sourceName = QStringLiteral("Telegram");
    LocalNotificationEntry byBundle = entry("org.telegram.desktop", "a", 1);
    byBundle.body = QString();
    byBundle.title = QStringLiteral("Yalnız başlık");
    const auto list = notices::unified({byName, byBundle}, {}, apps.sources, apps.folders);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, contentID(byBundle)) << "equal dates: the smaller id first";
    EXPECT_EQ(list[0].applicationURL, apps.telegram());
    EXPECT_EQ(list[0].detail, QStringLiteral("Yalnız başlık")) << "an empty body is left out";
    EXPECT_EQ(list[1].applicationURL, apps.telegram()) << "a source's name matches the entry's source name";

    apps.sources.swapItemsAt(1, 2);
    EXPECT_FALSE(notices::unified({byName}, {}, apps.sources, apps.folders)[0].applicationURL)
        << "the first source named so wins, even when it resolves to nothing";
}

TEST(NoticeRulesTest, EachRowHasItsBadgeSymbol) {
    MokuNotificationRow captured;
    captured.content = entry("slack", "1", 1);
    MokuNotificationRow timer;
    timer.id = QStringLiteral("voice-timer");
    auto notice = [](CapabilityKind kind) {
        MokuNotificationRow row;
        row.notice = capabilities::CapabilityNotice{};
        row.notice->kind = kind;
        return row;
    };
    const std::pair<MokuNotificationRow, QString> cases[] = {
        {captured, "message.fill"},
        {timer, "timer"},
        {notice(CapabilityKind::calendar), "calendar"},
        {notice(CapabilityKind::reminders), "checklist"},
        {notice(CapabilityKind::appNotifications), "app.badge.fill"},
        {notice(CapabilityKind::battery), "bell.fill"},
        {MokuNotificationRow{}, "bell.fill"},
    };
    for (const auto& [row, symbol] : cases) EXPECT_EQ(notices::symbol(row), symbol);
}

class NotificationsViewTest : public ::testing::Test, public test::SurfaceFixture {
protected:
    NotificationsViewTest() {
        clock.setNow(noon);
        for (const char* source : {"telegram", "slack"}) inbox.allow(QString::fromLatin1(source), true);
    }
    MokuIslandNotificationsView& shown(bool compact) {
        view = std::make_unique<MokuIslandNotificationsView>(
            NotificationsServices{
                environment, inbox, history, [this] { return apps.sources; }, [this] { return notices; },
                [this](const QDateTime& now) {
                    QList<MokuNotificationRow> rows;
                    if (timerDeadline && *timerDeadline <= now) {
                        MokuNotificationRow row;
                        row.id = QStringLiteral("voice-timer");
                        row.title = QStringLiteral("Süre doldu");
                        rows << row;
                    }
                    return rows;
                },
                [this] {
                    log << "clear timer";
                    timerDeadline.reset();
                },
                workspace, apps.folders, [this](const QUrl& url) { log << "open " + url.fileName(); }},
            compact);
        view->resize(compact ? QSize(420, 360) : QSize(640, 360));
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->show();
        QCoreApplication::processEvents();
        return *view;
    }

    notifications::LocalNotificationInbox inbox{clock, clock};
    tavlo::test::FakeNotificationHistory history;
    Applications apps;
    platform::MemoryWorkspace workspace;
    QList<capabilities::CapabilityNotice> notices;
    std::optional<QDateTime> timerDeadline;
    QStringList log;
    std::unique_ptr<MokuIslandNotificationsView> view;
};

TEST_F(NotificationsViewTest, TheCompactListIsEmptyAtFirstThenShowsTheUnreadDotAndOpensTheApplication) {
    MokuIslandNotificationsView& shownView = shown(true);
    auto* empty = shownView.findChild<QWidget*>(QStringLiteral("noNotices"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(shownView.list()->isVisible());

    QPixmap icon(64, 64);
    icon.fill(QColor(40, 120, 220));
    workspace.applicationIcons.insert(apps.telegram().toLocalFile(), QIcon(icon));
    const auto telegram = entry("telegram", "1", 3, QStringLiteral("Ayşe"), QStringLiteral("Akşam geliyor musun?"),
                                QStringLiteral("<b>Kalın</b> değil, düz metin"));
    ASSERT_TRUE(inbox.receive(telegram, clock.now()));
    history.set(
        {{contentID(telegram), "Telegram\nAyşe", telegram.receivedAt}, {"morning", "Günaydın", noon.addSecs(-600)}});
    ASSERT_EQ(shownView.unified().size(), 2) << "the journal's copy of a notice in the inbox is skipped";
    EXPECT_TRUE(shownView.list()->isVisible());
    test::saveAtBothScales(shownView, QStringLiteral("notifications-compact"), test::islandBackground);

    const QRect first = shownView.list()->visualRect(shownView.list()->model()->index(0, 0));
    const QImage image = test::render(*shownView.list()->viewport(), 2, test::islandBackground);
    EXPECT_TRUE(test::near(test::colourAt(image, QPointF(14, first.top() + 12 + 14)), QColor(40, 120, 220)))
        << "the application's own icon";
    bool dot = false;
    for (int x = first.width() / 2; x < first.width(); ++x)
        for (int y = first.top() + 12; y < first.top() + 28; ++y)
            dot = dot || test::near(test::colourAt(image, QPointF(x, y)), ui::colors::accent(), 8);
    EXPECT_TRUE(dot) << "an unread notice has the accent dot";

    QTest::mouseClick(shownView.list()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_TRUE(inbox.entries().first().viewed);
    EXPECT_EQ(log, QStringList{"open org.telegram.desktop.desktop"});
    EXPECT_FALSE(shownView.unified().first().unread()) << "a viewed notice stays, without its dot";

    log.clear();
    const QRect second = shownView.list()->visualRect(shownView.list()->model()->index(1, 0));
    QTest::mouseClick(shownView.list()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(log.isEmpty()) << "a history message without an application does nothing";
}

// The element a screen reader is told has the focus in the list: the notice the keyboard is on.
QAccessibleInterface* heardNotice(QListView& list) {
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&list);
    return whole ? whole->focusChild() : nullptr;
}

TEST_F(NotificationsViewTest, TabComesToTheNoticesTheArrowsGoBetweenThemAndSpaceOrReturnActsAsAClick) {
    MokuIslandNotificationsView& shownView = shown(true);
    const auto telegram = entry("telegram", "1", 3, QStringLiteral("Ayşe"), QStringLiteral("Akşam geliyor musun?"));
    ASSERT_TRUE(inbox.receive(telegram, clock.now()));
    history.set({{"morning", "Günaydın", noon.addSecs(-600)}});
    ASSERT_EQ(shownView.unified().size(), 2);
    QListView& list = *shownView.list();
    // On the screen, where a window takes the focus.
    shownView.hide();
    shownView.setAttribute(Qt::WA_DontShowOnScreen, false);
    shownView.show();
    shownView.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shownView, 20'000));

    QTest::keyClick(&shownView, Qt::Key_Tab);
    ASSERT_TRUE(list.hasFocus()) << "Tab comes to the list";
    EXPECT_EQ(list.currentIndex().row(), 0) << "at its first notice";
    const auto expectHeard = [&](const QString& name) {
        QAccessibleInterface* notice = heardNotice(list);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text(QAccessible::Name), name);
        EXPECT_EQ(notice->role(), QAccessible::ListItem);
        EXPECT_TRUE(notice->state().focused);
        ASSERT_NE(notice->actionInterface(), nullptr);
        EXPECT_EQ(notice->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    };
    expectHeard(QStringLiteral("Telegram · Ayşe\nAkşam geliyor musun?\ngövde"));

    // The ring runs down the left edge of the notice the keyboard is on, and of no other.
    const QColor ring = ui::colors::accentText(appearance.dark());
    test::saveAtBothScales(shownView, QStringLiteral("notifications-compact-focused"), test::islandBackground);
    const QRect first = list.visualRect(list.model()->index(0, 0));
    const QRect second = list.visualRect(list.model()->index(1, 0));
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = test::render(*list.viewport(), ratio, test::islandBackground);
        EXPECT_TRUE(test::near(test::colourAt(image, QPointF(1, first.center().y())), ring, 16)) << ratio;
        EXPECT_FALSE(test::near(test::colourAt(image, QPointF(1, second.center().y())), ring, 16)) << ratio;
    }

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), 1);
    expectHeard(QStringLiteral("Zibo\nGünaydın"));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty()) << "a history message without an application does nothing, as its click";

    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(inbox.entries().first().viewed);
    EXPECT_EQ(log, QStringList{"open org.telegram.desktop.desktop"});
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(list.currentIndex().row(), 0) << "the keyboard keeps its place as the viewed notice is drawn anew";

    // A screen reader's press on a notice does what the click does.
    log.clear();
    heardNotice(list)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, QStringList{"open org.telegram.desktop.desktop"});

    list.clearFocus();
    const QImage plain = test::render(*list.viewport(), 1, test::islandBackground);
    EXPECT_FALSE(test::near(test::colourAt(plain, QPointF(1, first.center().y())), ring, 16)) << "no ring unfocused";
}

TEST_F(NotificationsViewTest, NowListsUnreadNoticesAndTheDueTimerWithinTwoSecondsAndHistoryTheNewestForty) {
    QList<NotificationMessage> messages;
    for (int i = 0; i < 45; ++i)
        messages << NotificationMessage{QStringLiteral("m%1").arg(i), QStringLiteral("mesaj %1").arg(i),
                                        noon.addSecs(-60 * (45 - i))};
    history.set(messages);
    capabilities::CapabilityNotice calendar;
    calendar.kind = CapabilityKind::calendar;
    calendar.title = QStringLiteral("Takvim");
    calendar.detail = QStringLiteral("Toplantı 10 dk sonra");
    calendar.countsAsNotification = true;
    calendar.notificationCount = 3;
    notices << calendar;
    ASSERT_TRUE(inbox.receive(entry("slack", "1", 2), clock.now()));
    timerDeadline = noon.addSecs(1);

    MokuIslandNotificationsView& shownView = shown(false);
    ASSERT_EQ(shownView.currentRows().size(), 2);
    EXPECT_EQ(shownView.currentRows()[0].title, QStringLiteral("slack"));
    EXPECT_EQ(shownView.currentRows()[1].id, QStringLiteral("capability:calendar"));
    auto* count = shownView.findChild<QWidget*>(QStringLiteral("capability:calendar"))->findChild<QLabel*>("count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), QStringLiteral("3"));
    EXPECT_FALSE(shownView.findChild<QWidget*>(shownView.currentRows()[0].id)->findChild<QLabel*>("count"))
        << "a count of 1 shows no number";
    EXPECT_TRUE(shownView.findChild<QWidget*>(QStringLiteral("m44")));
    EXPECT_TRUE(shownView.findChild<QWidget*>(QStringLiteral("m5")));
    EXPECT_FALSE(shownView.findChild<QWidget*>(QStringLiteral("m4"))) << "the newest 40 only";

    EXPECT_TRUE(shownView.ticking());
    clock.advance(2s);
    ASSERT_EQ(shownView.currentRows().size(), 3);
    EXPECT_EQ(shownView.currentRows()[2].id, QStringLiteral("voice-timer"));
    test::saveAtBothScales(shownView, QStringLiteral("notifications-legacy"), test::islandBackground);

    auto* timer = qobject_cast<QAbstractButton*>(shownView.findChild<QWidget*>(QStringLiteral("voice-timer")));
    ASSERT_TRUE(timer);
    timer->click();
    EXPECT_EQ(log, QStringList{"clear timer"});
    shownView.activate(shownView.currentRows()[0]);
    EXPECT_TRUE(inbox.entries().first().viewed);
    EXPECT_EQ(shownView.currentRows().first().id, QStringLiteral("capability:calendar"))
        << "a viewed entry leaves Şimdi";
    shownView.hide();
    EXPECT_FALSE(shownView.ticking());
}

// A full disk loses the history: the vude's popover says so above the list
// while the journal cannot be saved.
TEST_F(NotificationsViewTest, TheCompactListShowsTheJournalsSaveError) {
    MokuIslandNotificationsView& shownView = shown(true);
    ASSERT_NE(shownView.saveError(), nullptr);
    EXPECT_FALSE(shownView.saveError()->isVisible());
    history.set({{"morning", "Günaydın", noon.addSecs(-600)}});
    history.setError(QStringLiteral("Bildirim geçmişi bu bilgisayara kaydedilemedi."));
    EXPECT_TRUE(shownView.saveError()->isVisible());
    EXPECT_EQ(shownView.saveError()->text(), QStringLiteral("Bildirim geçmişi bu bilgisayara kaydedilemedi."));
    EXPECT_TRUE(shownView.list()->isVisible()) << "the history read so far stays listed";
    EXPECT_LE(shownView.saveError()->geometry().bottom(), shownView.list()->mapTo(&shownView, QPoint()).y());
    test::saveAtBothScales(shownView, QStringLiteral("notifications-compact-save-error"), test::islandBackground);
    history.setError(std::nullopt);
    EXPECT_FALSE(shownView.saveError()->isVisible());
}

// The damaged journal's line names a long path with no space in it: the line
// is given all the height its lines need (the dots of "Önceki" stay) and the
// path wraps inside the popover instead of running past its edge.
TEST_F(NotificationsViewTest, TheDamagedJournalsLineStandsWholeInThePopover) {
    MokuIslandNotificationsView& shownView = shown(true);
    const QString path = QStringLiteral("/home/kullanici/.local/share/tavlo/notifications/") + QString(64, u'e') +
                         QStringLiteral(".json.damaged");
    const QString told = QStringLiteral(
                             "Bildirim geçmişi bu bilgisayara kaydedilemedi.\nÖnceki bildirim geçmişi "
                             "okunamadı. Hasarlı kopyası şurada saklanıyor: ") +
                         path;
    history.set({{"morning", "Günaydın", noon.addSecs(-600)}});
    history.setError(told);
    QCoreApplication::processEvents();
    QLabel& line = *shownView.saveError();
    ASSERT_TRUE(line.isVisible());
    EXPECT_EQ(line.text().remove(QChar(0x200B)), told) << "the text reads as written";
    EXPECT_EQ(line.accessibleName(), told);

    const QRect drawn(line.mapTo(&shownView, QPoint()), line.size());
    EXPECT_TRUE(shownView.rect().contains(drawn));
    const QRect room = line.contentsRect();
    const QRect needed = line.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100'000),
                                                         Qt::AlignLeft | Qt::TextWordWrap, line.text());
    EXPECT_LE(needed.width(), room.width()) << "no word runs past the edge";
    EXPECT_GE(room.height(), needed.height()) << "no line is cut at the top or bottom";
    test::saveAtBothScales(shownView, QStringLiteral("notifications-compact-damaged-journal"), test::islandBackground);
}

TEST_F(NotificationsViewTest, TheLegacyLayoutSaysWhenBothListsAreEmpty) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    MokuIslandNotificationsView& shownView = shown(false);
    QLocale::setDefault(before);
    QStringList texts;
    for (auto* label : shownView.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Yeni bildirim yok. Sen işlerine odaklanabilirsin.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bildirim geçmişi burada birikir.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ŞİMDİ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("GEÇMİŞ")));
}

}  // namespace
}  // namespace tavlo::surfaces
