#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "agenda/AgendaCapability.h"
#include "agenda/FakeAgendaBackend.h"
#include "capabilities/CapabilityKind.h"
#include "island/MokuNowPlaying.h"
#include "meetings/MeetingFixture.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingsWindow.h"
#include "notifications/FakeNotificationHistory.h"
#include "notifications/Fixtures.h"
#include "notifications/LocalNotificationInbox.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11WindowKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "platform/memory/MemoryThumbnails.h"
#include "pocket/PocketActions.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/ScreenshotFolder.h"
#include "support/Screenshots.h"
#include "surfaces/MokuIslandMeetView.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "ui/WindowFit.h"
#include "vude/FocusFakes.h"
#include "vude/ZiboFocus.h"
#include "vude/views/VudePopover.h"
#include "vude/views/WidgetRules.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeWidgets.h"
#include "vude_views/VudeFixture.h"
#include "vude_views_x11/XTestPointer.h"

namespace tavlo::vude::views {
namespace {

using stripLayout::Control;
using Phase = meetings::MokuMeeting::Phase;

// The popovers' real views over the fixture's services.
class FirstClickContent : public VudePopoverContent {
public:
    std::function<QWidget*(std::function<void()>)> makeWidgets;
    std::function<QWidget*(const QString&, const QString&)> makeDrawer;
    std::function<QWidget*()> makeNotifications;
    std::function<QWidget*()> makeMeet;

    QWidget* drawer(const QString& id, const QString& title) override { return makeDrawer(id, title); }
    QWidget* widgets(std::function<void()> close) override { return makeWidgets(std::move(close)); }
    QWidget* meet() override { return makeMeet(); }
    QWidget* notifications() override { return makeNotifications(); }
};

// The vude on a real X server while another program's window has the keyboard, so the first press into a popover
// also activates this application. The calendar refreshes on that activation, as the desktop's calendar does, and
// its answer, and the notice it makes in the notification journal, come while the press is held: the slowest a hand
// is, the fastest a calendar store and the notification monitor answer. A meeting's summary reaches the notes store
// meanwhile too, as the server's rewrite of a finished recording does.
class PopoverFirstClickX11 : public ::testing::Test, public test::VudeFixture {
protected:
    PopoverFirstClickX11() {
        for (const char* card : {"mokuHomeCard.music", "mokuHomeCard.today", "mokuHomeCard.focus"})
            preferences->set(card, true);
        // A paused track, so that the music tile's buttons speak to its player.
        players.setPlayer(
            player,
            platform::MediaPlayerState{
                QStringLiteral("Paused"), QStringLiteral("Gülümse"), QStringLiteral("Sezen Aksu"), 12.5, 215, {}});
        media.start();
        capabilities::switchPreference(capabilities::CapabilityKind::calendar).write(*preferences, true);
        auto owned = std::make_unique<agenda::test::FakeAgendaBackend>();
        backend = owned.get();
        calendar = std::make_unique<agenda::AgendaCapability>(
            capabilities::CapabilityKind::calendar,
            agenda::AgendaCapability::Environment{*preferences, clock, clock, {}}, std::move(owned), true);
        liveContent.makeWidgets = [this](std::function<void()> close) -> QWidget* {
            return new ZiboVudeWidgets({*preferences, clock, clock, model, media, *calendar,
                                        [this](QObject* context, std::function<void()> changed) {
                                            QObject::connect(calendar.get(), &agenda::AgendaCapability::stateChanged,
                                                             context, std::move(changed));
                                        },
                                        focus, weather, appearance, [this](const QString&) { ++settingsOpened; }},
                                       std::move(close));
        };
        // One unread notice of an application whose desktop entry is installed.
        QFile entry(applicationsFolder.filePath(QStringLiteral("org.telegram.desktop.desktop")));
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Telegram\nExec=telegram-desktop\n");
        entry.close();
        inbox.setAllowedSources({QStringLiteral("telegram")});
        EXPECT_TRUE(inbox.receive(
            tavlo::test::capturedEntry(QStringLiteral("1"), clock.now(), QStringLiteral("telegram")), clock.now()));
        liveContent.makeNotifications = [this]() -> QWidget* {
            return new surfaces::MokuIslandNotificationsView(
                {surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance}, inbox, history,
                 [] {
                     return QList<notifications::AppNoticeSource>{
                         {"telegram", "Telegram", {"org.telegram.desktop"}, std::nullopt}};
                 },
                 [] { return QList<capabilities::CapabilityNotice>(); },
                 [](const QDateTime&) { return QList<notifications::MokuNotificationRow>(); }, [] {}, workspace,
                 platform::ApplicationFolders{{applicationsFolder.path()}},
                 [this](const QUrl& application) { openedApplications.append(application.fileName()); }},
                true);
        };
        // A note in the first drawer, and the drawer's folder on disk.
        EXPECT_EQ(pocket.add(QStringLiteral("Not 1"), pocket.drawers().first().id), 1);
        EXPECT_TRUE(pocket.folderPath(pocket.drawers().first().id));
        // One application to record and one earlier meeting; the view reads no notes from the server.
        shareable.content.displayCount = 1;
        addApplication(QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242);
        meetingNote();
        QObject::connect(&meeting, &meetings::MokuMeeting::changed, &meeting, [this] {
            if (meeting.phase() == Phase::Processing && !makingSummary) ++summaryRuns;
            makingSummary = meeting.phase() == Phase::Processing;
        });
        liveContent.makeMeet = [this]() -> QWidget* {
            return new surfaces::MokuIslandMeetView(
                {surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance}, meeting, notes,
                 [] { return false; }});
        };
        liveContent.makeDrawer = [this](const QString& id, const QString& title) -> QWidget* {
            return new ZiboVudeDrawer({pocket, actions, workspace, model, bus, [this] { ++vudeShown; }}, id, title);
        };
    }

    ZiboVudeStrip* strip() const { return local.panel()->findChild<ZiboVudeStrip*>(); }
    void showStrip() {
        local.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel(), 20'000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !strip()->mapToGlobal(QPoint(0, 0)).isNull(); }, 20000));
    }
    QPointF onScreen(Control control) const {
        return QPointF(strip()->mapToGlobal(QPointF(0, 0))) + strip()->controlRect(control, 0).center();
    }
    // Answers every read the calendar asked for with an empty day.
    void answerCalendar() {
        while (!backend->fetches.isEmpty()) backend->answer(0, QList<capabilities::AgendaEntry>());
    }
    // A new message in the notification journal, as the monitor records the calendar's notice within half a second
    // of the refresh; older than the captured notice, which stays the list's first row.
    void journalNotice() {
        QList<notifications::NotificationMessage> messages = history.messages;
        messages.prepend({QStringLiteral("capability:calendar:%1").arg(messages.size()),
                          QStringLiteral("Toplantı 10 dk sonra"), clock.now().addSecs(-60)});
        history.set(messages);
    }
    // The meeting's summary as the notes store takes it again, rewritten by the server.
    void meetingNote() {
        notes.accept(server::MokuNote(QStringLiteral("m1"), QStringLiteral("Haftalık"),
                                      QStringLiteral("Özet %1").arg(++summaryRewrites), QStringLiteral("inbox"),
                                      QStringLiteral("meeting")));
    }
    void addApplication(const QString& name, const QString& id, qint64 processId) {
        shareable.content.applications.append({name, id, processId});
        shareable.content.windows.append({processId, 0, QSize(800, 600), true});
        shareable.content.regularProcessIds.insert(processId);
    }
    // A recording running, as "Kaydı başlat" starts it.
    void record() {
        if (meeting.applications().isEmpty()) meeting.loadApplications();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !meeting.applications().isEmpty(); }, 20000));
        meeting.setApplicationID(QStringLiteral("meet.app"));
        meeting.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return meeting.phase() == Phase::Recording; }, 20000));
    }
    void recordAndPause() {
        record();
        meeting.pause();
        ASSERT_TRUE(QTest::qWaitFor([&] { return meeting.phase() == Phase::Paused; }, 20000));
    }
    // Opens the popover of `opener` with a click on its button, and waits until the window manager has put it
    // where it stands: above its button, or from the screen's top where the screen is too short for it.
    VudePopover* openPopover(Control opener) {
        pointer.click(onScreen(opener));
        if (!QTest::qWaitFor([&] { return strip()->popover() != nullptr; }, 5000)) return nullptr;
        VudePopover* popover = strip()->popover();
        if (!QTest::qWaitForWindowExposed(popover, 20'000)) return nullptr;
        const int buttonTop = strip()->mapToGlobal(strip()->controlRect(opener, 0).topLeft()).toPoint().y();
        const int screenTop = QGuiApplication::primaryScreen()->availableGeometry().top();
        if (!QTest::qWaitFor(
                [&] { return popover->geometry().bottom() < buttonTop || popover->geometry().top() == screenTop; },
                5000)) {
            ADD_FAILURE() << "the popover stands at " << popover->geometry().bottom() << ", its button at "
                          << buttonTop;
            return nullptr;
        }
        return popover;
    }
    void closePopover() {
        strip()->setDestination(std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->popover() == nullptr; }, 20000));
    }
    bool sent(platform::MediaCommand command) const {
        return players.sent().contains(QPair<QString, platform::MediaCommand>(player, command));
    }
    // Pressed on the middle of `part` of `control` and released once the application has taken the press and
    // `whileHeld` has run.
    void clickHolding(QWidget* control, const QRect& part, const std::function<void()>& whileHeld) {
        // Pressed only once the X server has told the control the pointer entered it: a popover that a busy
        // window manager has not yet put where Qt placed it would take the press elsewhere.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QPoint centre = control->mapToGlobal(part.center());
                if ((QCursor::pos() - centre).manhattanLength() > 1) pointer.moveTo(centre);
                return control->underMouse();
            },
            5000));
        pointer.press();
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 20000));
        // The window manager focuses the window clicked into; the calendar's refresh follows.
        (void)QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000);
        whileHeld();
        // A hand lets go long after: whatever the change let go of is gone by then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pointer.release();
    }

    agenda::test::FakeAgendaBackend* backend = nullptr;
    std::unique_ptr<agenda::AgendaCapability> calendar;
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.vlc");
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying media{players, clock};
    vude::test::RecordingEffects effects;
    ZiboFocus focus{{*preferences, clock, clock, effects, effects, effects}};
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{pocket, {workspace, clipboard, thumbnails}};
    int settingsOpened = 0;
    int vudeShown = 0;
    QTemporaryDir applicationsFolder;
    notifications::LocalNotificationInbox inbox{clock, clock};
    tavlo::test::FakeNotificationHistory history;
    QStringList openedApplications;
    platform::MemoryFileSync fileSync;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryShareableContent shareable;
    platform::MemoryApplicationAudioCapture capture;
    tavlo::test::FakeMicrophone microphone;
    meetings::MeetingActivity activity{bus};
    // Never asked: the view reads no notes, and no recording is finished.
    server::MokuNotes notes{[](auto&&...) -> QCoro::Task<QByteArray> {
        ADD_FAILURE() << "a notes request";
        co_return QByteArray();
    }};
    QTemporaryDir recordings;
    int summaryRewrites = 0;
    // How often the recorder began to make a summary.
    int summaryRuns = 0;
    bool makingSummary = false;
    meetings::MokuMeeting meeting{{clock,
                                   clock,
                                   sleepAndLock,
                                   shareable,
                                   capture,
                                   microphone,
                                   activity,
                                   notes,
                                   [](auto&&...) -> QCoro::Task<QByteArray> {
                                       ADD_FAILURE() << "a meeting request";
                                       co_return QByteArray();
                                   },
                                   [] { return true; },
                                   [] { return true; },
                                   [] { return std::optional<qint64>(); },
                                   [] {},
                                   [] {},
                                   [](const QString&) {},
                                   fileSync,
                                   recordings.filePath("recordings"),
                                   {},
                                   [](const QString&) {}}};
    FirstClickContent liveContent;
    platform::X11CompositingWatch compositingWatch;
    platform::X11DesktopWindows windows;
    XTestPointer pointer;
    ZiboVudeLocal local{{*preferences, clock, bus, pocket, applications, weather, appearance, model,
                         platform::X11WindowPinning::shared(), placement, controls, compositingWatch,
                         platform::X11WindowKeyboard::shared()},
                        {[this](VudeOwner& owner) -> QWidget* {
                             return new ZiboVudeStrip(
                                 {*preferences, bus, pocket, applications, weather, appearance, model,
                                  surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance},
                                  VudeFixture::pointer, escape, compositingWatch, liveContent, windows},
                                 owner);
                         },
                         [] { return new QWidget; }, [](const QString&) { return new QWidget; }}};
};

// Each control of each popover acts on the press that first goes into the freshly opened popover.
TEST_F(PopoverFirstClickX11, EveryControlActsOnTheFirstClickIntoAFreshPopover) {
    tavlo::test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                             QStringLiteral("Yazı"), QRect(100, 100, 400, 300), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    showStrip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return media.track().has_value(); }, 20000));

    struct Case {
        const char* name;
        Control opener;
        // The control inside the view the popover shows.
        std::function<QWidget*(QWidget& shown)> control;
        std::function<bool()> acted;
        // Where on the control the press goes: all of it, or a list's row.
        std::function<QRect(QWidget& control)> part = [](QWidget& control) { return control.rect(); };
        // What the control needs before its popover opens.
        std::function<void()> before = [] {};
        // Keys typed straight after the click, which the control shows once `acted` holds.
        const char* typed = nullptr;
    };
    const auto whole = [](QWidget& control) { return control.rect(); };
    const auto named = [](const char* name) {
        return [name](QWidget& popover) { return popover.findChild<QWidget*>(QString::fromLatin1(name)); };
    };
    // The header's close button of the meeting and notification popovers.
    const auto closeButton = [](QWidget& popover) -> QWidget* {
        for (auto* button : popover.findChildren<QToolButton*>())
            if (button->toolTip() == QStringLiteral("Kapat")) return button;
        return nullptr;
    };
    // A popover's one list, pressed on its first row.
    const auto listViewport = [](QWidget& popover) -> QWidget* {
        auto* list = popover.findChild<QListView*>();
        return list ? list->viewport() : nullptr;
    };
    const auto firstRow = [](QWidget& viewport) {
        const auto* list = static_cast<QListView*>(viewport.parentWidget());
        return list->visualRect(list->model()->index(0, 0));
    };
    const auto meetView = [](QWidget& popover) { return popover.findChild<surfaces::MokuIslandMeetView*>(); };
    const auto shownMeetView = [&]() -> surfaces::MokuIslandMeetView* {
        return strip()->popover() ? meetView(*strip()->popover()) : nullptr;
    };
    // The meeting's summary opened, as a click on its row opens it, and the button back to the list.
    const auto backToList = [&](QWidget& popover) -> QWidget* {
        meetView(popover)->select(QStringLiteral("m1"));
        return popover.findChild<QWidget*>(QStringLiteral("backToList"));
    };
    const auto textButton = [](const char* text) {
        return [text](QWidget& popover) -> QWidget* {
            for (auto* button : popover.findChildren<QAbstractButton*>())
                if (button->text() == QString::fromUtf8(text)) return button;
            return nullptr;
        };
    };
    // A file of the home folder that adding to the first drawer moves into the drawer's folder.
    const QString loose = environment.homeDir() + QStringLiteral("/rapor.txt");
    const Case cases[] = {
        {"widgets: 25 dk başlat", Control::widgets, named("focusStart"), [&] { return focus.isActive(); }},
        {"widgets: ayarlar", Control::widgets, named("gearshape"), [&] { return settingsOpened == 1; }},
        {"widgets: önceki parça", Control::widgets, named("backward.fill"),
         [&] { return sent(platform::MediaCommand::previous); }},
        {"widgets: çal", Control::widgets,
         [&](QWidget& popover) { return popover.findChild<QWidget*>(widgetRules::playPauseSymbol(media.track())); },
         [&] { return sent(platform::MediaCommand::playPause); }},
        {"widgets: sonraki parça", Control::widgets, named("forward.fill"),
         [&] { return sent(platform::MediaCommand::next); }},
        {"widgets: odağı bitir", Control::widgets, textButton("Bitir"), [&] { return !focus.isActive(); }, whole,
         [&] { focus.start(25, QString()); }},
        // The tiles with nothing to show lead to the widget settings: no weather reading, no calendar access, no tile.
        {"widgets: konum seç", Control::widgets, textButton("Konum veya şehir seç"),
         [&] { return settingsOpened == 2; }, whole,
         [&] { preferences->set(QStringLiteral("mokuHomeCard.weather"), true); }},
        {"widgets: takvim erişimi", Control::widgets, textButton("Takvim erişimini aç"),
         [&] { return settingsOpened == 3; }, whole, [&] { calendar->setEnabled(false); }},
        {"widgets: widget seç", Control::widgets, named("chooseWidgets"), [&] { return settingsOpened == 4; }, whole,
         [&] {
             calendar->setEnabled(true);
             for (const char* card : {"music", "today", "focus", "weather", "status"})
                 preferences->set(QStringLiteral("mokuHomeCard.") + QLatin1String(card), false);
         }},
        {"widgets: kapat", Control::widgets, named("xmark"), [&] { return !strip()->destination(); }},
        {"meeting: kapat", Control::meet, closeButton, [&] { return !strip()->destination(); }},
        {"meeting: uygulamaları yenile", Control::meet, named("reloadApplications"),
         [&] { return meeting.applications().size() == 2; }, whole,
         [&] {
             ASSERT_EQ(meeting.applications().size(), 1) << "read when the popover first opened";
             addApplication(QStringLiteral("Sohbet"), QStringLiteral("chat.app"), 4343);
         }},
        {"meeting: uygulama seçici", Control::meet,
         [&](QWidget& popover) -> QWidget* { return meetView(popover)->applicationPicker(); },
         [&] { return shownMeetView() && shownMeetView()->applicationPicker()->view()->isVisible(); }},
        // A field takes the keyboard on its first click, and the keys typed next.
        {"meeting: başlık", Control::meet,
         [&](QWidget& popover) -> QWidget* { return meetView(popover)->titleField(); },
         [&] {
             return shownMeetView() && shownMeetView()->titleField()->hasFocus() &&
                    meeting.title() == QStringLiteral("plan2");
         },
         whole, [&] { meeting.setTitle(QString()); }, "plan2"},
        {"meeting: geçmiş", Control::meet, named("m1"),
         [&] { return shownMeetView() && shownMeetView()->selected() == QStringLiteral("m1"); }},
        {"meeting: kaydı başlat", Control::meet,
         [&](QWidget& popover) { return meetView(popover)->actions().value(0); },
         [&] { return meeting.phase() != Phase::Idle; }},
        {"meeting: listeye dön", Control::meet, backToList,
         [&] { return shownMeetView() && !shownMeetView()->selected() && !shownMeetView()->detailTitle(); }},
        // While recording.
        {"meeting: not", Control::meet, [&](QWidget& popover) -> QWidget* { return meetView(popover)->noteField(); },
         [&] { return meeting.manualNotes() == QStringLiteral("karar3"); }, whole, [&] { record(); }, "karar3"},
        {"meeting: duraklat", Control::meet, textButton("Duraklat"), [&] { return meeting.phase() == Phase::Paused; },
         whole, [&] { record(); }},
        {"meeting: bitir ve özetle", Control::meet, textButton("Bitir ve özetle"), [&] { return summaryRuns == 1; },
         whole,
         [&] {
             record();
             summaryRuns = 0;
         }},
        {"meeting: devam et", Control::meet, textButton("Devam et"),
         [&] { return meeting.phase() == Phase::Recording; }, whole, [&] { recordAndPause(); }},
        {"meeting: duraklamışken bitir", Control::meet, textButton("Bitir ve özetle"), [&] { return summaryRuns == 1; },
         whole,
         [&] {
             recordAndPause();
             summaryRuns = 0;
         }},
        // No speech was recorded, so making the summary failed; the files are kept for another try.
        {"meeting: kaydı tamamla", Control::meet, textButton("Kaydı tamamla"), [&] { return summaryRuns == 1; }, whole,
         [&] {
             record();
             meeting.finish();
             ASSERT_TRUE(
                 QTest::qWaitFor([&] { return meeting.phase() == Phase::Failed && meeting.canRetry(); }, 20000));
             summaryRuns = 0;
         }},
        {"notifications: bildirim", Control::notifications, listViewport,
         [&] {
             return inbox.entries().first().viewed &&
                    openedApplications == QStringList{QStringLiteral("org.telegram.desktop.desktop")};
         },
         firstRow},
        {"notifications: kapat", Control::notifications, closeButton, [&] { return !strip()->destination(); }},
        {"drawer: not", Control::drawer, listViewport, [&] { return clipboard.text() == QStringLiteral("Not 1"); },
         firstRow},
        {"drawer: klasör", Control::drawer, named("folderButton"), [&] { return workspace.revealed.size() == 1; }},
        {"drawer: geri al", Control::drawer, named("undoButton"), [&] { return QFile::exists(loose); }, whole,
         [&] {
             QFile file(loose);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.close();
             ASSERT_EQ(pocket.add(QList<QUrl>{QUrl::fromLocalFile(loose)}, pocket.drawers().first().id), 1);
             ASSERT_FALSE(QFile::exists(loose));
         }},
        {"drawer: ara", Control::drawer, [](QWidget& popover) { return popover.findChild<QLineEdit*>(); },
         [&] {
             auto* field = strip()->popover() ? strip()->popover()->findChild<QLineEdit*>() : nullptr;
             return field && field->hasFocus() && field->text() == QStringLiteral("not1");
         },
         whole, [] {}, "not1"},
        // Last: the drawer editor it brings forward keeps tavlo active.
        {"drawer: düzenle", Control::drawer, named("editButton"), [&] { return vudeShown == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another program has the keyboard; the popover opens without taking it.
        ASSERT_TRUE(fixture.activate(windows));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 20000));
        c.before();
        VudePopover* popover = openPopover(c.opener);
        ASSERT_NE(popover, nullptr);
        // Whole on the screen, at either ratio; and what showing it asked of the calendar answered.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(popover->frameGeometry()))
            << popover->frameGeometry().x() << "," << popover->frameGeometry().y() << " "
            << popover->frameGeometry().width() << "×" << popover->frameGeometry().height();
        answerCalendar();
        // Sought in the view shown: the popover keeps the widgets view, hidden, while it shows another.
        ASSERT_NE(popover->content(), nullptr);
        QWidget* control = c.control(*popover->content());
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->isVisible() && control->isEnabled(); }, 20000));
        const QRect part = c.part(*control);
        clickHolding(control, part, [&] {
            answerCalendar();
            journalNotice();
            meetingNote();
        });
        if (c.typed != nullptr) pointer.type(c.typed);
        EXPECT_TRUE(QTest::qWaitFor(c.acted, 20000));
        closePopover();
        if (focus.isActive()) focus.finish(false);
        if (meeting.phase() != Phase::Idle) meeting.reset();
    }
}

// The meeting popover, the widest, stands whole on the screen at either ratio, every part of it as wide as it is
// laid out: while setting up beside the list, and while recording beside a summary.
TEST_F(PopoverFirstClickX11, TheMeetingPopoverStandsWholeOnTheScreen) {
    showStrip();
    const bool scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1;
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "setting up");
        if (recording) record();
        VudePopover* popover = openPopover(Control::meet);
        ASSERT_NE(popover, nullptr);
        if (recording) popover->findChild<surfaces::MokuIslandMeetView*>()->select(QStringLiteral("m1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect frame = popover->frameGeometry();
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
        for (QWidget* part : popover->content()->findChildren<QWidget*>()) {
            if (!part->isVisible()) continue;
            const QRect at = part->geometry();
            EXPECT_TRUE(at.left() >= 0 && at.right() < part->parentWidget()->width())
                << part->metaObject()->className() << " " << part->objectName().toStdString() << " " << at.left() << "…"
                << at.right() << " in " << part->parentWidget()->width();
        }
        const QString name = QStringLiteral("vude-meeting-popover-%1%2.png")
                                 .arg(recording ? QStringLiteral("recording") : QStringLiteral("setup"),
                                      scaled ? QStringLiteral("@2x") : QString());
        EXPECT_TRUE(popover->grab().save(QDir(tavlo::test::screenshotFolder()).filePath(name)));
        closePopover();
    }
    meeting.reset();
}

// The Meet window opens whole in the room the strip leaves, its title bar (the window manager's) on the screen, at
// every screen size the small screen runs give it.
TEST_F(PopoverFirstClickX11, TheMeetWindowOpensWholeBesideTheStrip) {
    showStrip();
    server::MokuNotes listedNotes{[](auto&&...) -> QCoro::Task<QByteArray> { co_return QByteArrayLiteral("[]"); }};
    meetings::MeetingsWindow window(meeting, listedNotes, [] { return nullptr; });
    window.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20'000));
    const QRect room = ui::windowRoom(*window.screen());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.frameGeometry().height() > window.height() && room.contains(window.frameGeometry()); },
        20'000))
        << "the frame at " << window.frameGeometry().x() << ',' << window.frameGeometry().y() << ' '
        << window.frameGeometry().width() << 'x' << window.frameGeometry().height() << " in a room at " << room.x()
        << ',' << room.y() << ' ' << room.width() << 'x' << room.height();
    EXPECT_FALSE(window.frameGeometry().intersects(local.panel()->frameGeometry()));
    if (QWidget* focused = window.focusWidget()) {
        EXPECT_EQ(focused->visibleRegion().boundingRect(), focused->rect()) << "the focused control is in view";
    }
    const QScreen& screen = *window.screen();
    const QString name = QStringLiteral("fit-%1x%2@%3-meet-window")
                             .arg(qRound(screen.geometry().width() * screen.devicePixelRatio()))
                             .arg(qRound(screen.geometry().height() * screen.devicePixelRatio()))
                             .arg(screen.devicePixelRatio());
    EXPECT_TRUE(tavlo::test::saveAtBothScales(window, name));
    meeting.reset();
}

// The island panel's "Şimdi" rows are rebuilt on the panel's two-second tick; a row pressed across that tick still
// acts on its release.
TEST_F(PopoverFirstClickX11, ANowRowHeldAcrossTheTickActs) {
    surfaces::MokuIslandNotificationsView view(
        {surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance}, inbox, history,
         [] { return QList<notifications::AppNoticeSource>(); }, [] { return QList<capabilities::CapabilityNotice>(); },
         [](const QDateTime&) { return QList<notifications::MokuNotificationRow>(); }, [] {}, workspace,
         platform::ApplicationFolders{{applicationsFolder.path()}}, [](const QUrl&) {}},
        false);
    view.resize(720, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.ticking(); }, 20000));
    ASSERT_EQ(view.currentRows().size(), 1);
    auto* row = view.findChild<QWidget*>(view.currentRows().first().id);
    ASSERT_NE(row, nullptr);
    clickHolding(row, row->rect(), [&] { clock.advance(std::chrono::seconds(2)); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return inbox.entries().first().viewed; }, 20000));
}

}  // namespace
}  // namespace tavlo::vude::views
