#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/Dates.h"
#include "meetings/MeetingFixture.h"
#include "support/AwaitTask.h"
#include "support/Elision.h"
#include "support/ScreenReaderActions.h"
#include "surfaces/MeetButton.h"
#include "surfaces/MeetRules.h"
#include "surfaces/MokuIslandMeetView.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"
#include "ui/ComboBoxNames.h"
#include "ui/KeyboardHabits.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::surfaces {
namespace {

using Phase = meetings::MokuMeeting::Phase;
using server::MokuNote;

MokuNote note(const QString& id, const QString& kind, std::optional<QString> created = std::nullopt,
              std::optional<qint64> duration = std::nullopt) {
    return MokuNote(id, QStringLiteral("Toplantı ") + id, QStringLiteral("Özet ") + id, QStringLiteral("inbox"), kind,
                    0, std::move(created), duration);
}

TEST(MeetRulesTest, TheDetailLineJoinsTheDateAndTheLength) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString date = core::abbreviatedDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 30), Qt::UTC), turkish);
    const std::pair<MokuNote, QString> cases[] = {
        {note("a", "meeting", "2026-03-04T09:30:00Z", 3725), date + " · 1:02:05"},
        {note("b", "meeting", std::nullopt, 59), "00:59"},
        {note("c", "meeting"), "Toplantı notu"},
        {note("d", "meeting", "dün öğlen"), "Toplantı notu"},
        {note("e", "meeting", "2026-03-04T09:30:00.250Z", 0), "00:00"},
    };
    for (const auto& [meeting, detail] : cases)
        EXPECT_EQ(meet::meetingDetail(meeting, turkish), detail) << meeting.id.toStdString();

    const auto listed =
        meet::meetings({note("1", "meeting"), note("2", "Meeting"), note("3", "note"), note("4", "meeting")});
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1].id, QStringLiteral("4"));
}

TEST(MeetRulesTest, EachPhaseHasItsActionRow) {
    const std::tuple<Phase, bool, meet::Action> cases[] = {
        {Phase::Idle, false, meet::Action::start},
        {Phase::Preparing, false, meet::Action::preparing},
        {Phase::Recording, false, meet::Action::pauseAndFinish},
        {Phase::Paused, false, meet::Action::resumeAndFinish},
        {Phase::Processing, true, meet::Action::processing},
        {Phase::Failed, true, meet::Action::retry},
        {Phase::Failed, false, meet::Action::start},
        {Phase::Complete, true, meet::Action::start},
    };
    for (const auto& [phase, retry, action] : cases) EXPECT_EQ(meet::actionRow(phase, retry), action) << int(phase);
    EXPECT_TRUE(meet::showsRunningPart(false, 65)) << "the clock stays after the end";
    EXPECT_FALSE(meet::showsRunningPart(false, 0));
}

class MeetViewTest : public tavlo::test::MeetingTest {
protected:
    MokuIslandMeetView& shown() {
        view = std::make_unique<MokuIslandMeetView>(
            MeetServices{environment, *meeting, notes, [this] { return signedIn; }});
        view->resize(640, 360);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->show();
        QTest::qWait(50);
        return *view;
    }
    QStringList actionTitles() const {
        QStringList titles;
        for (QWidget* widget : view->actions())
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                titles << button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget))
                titles << label->text();
        return titles;
    }

    ui::MemoryAppearance appearance{ui::ColorScheme::dark};
    SurfaceEnvironment environment{clock, clock, *preferences, appearance};
    std::unique_ptr<MokuIslandMeetView> view;
};

TEST_F(MeetViewTest, TheSetupWaitsForAnApplicationThenTheRecordingTakesNotesAndKeepsItsClock) {
    content.content.applications.clear();
    // As the shell does before any view is made.
    ui::installComboBoxNames();
    MokuIslandMeetView& shownView = shown();
    ASSERT_TRUE(shownView.setupPart()->isVisible());
    EXPECT_EQ(shownView.applicationPicker()->count(), 1);
    EXPECT_EQ(shownView.applicationPicker()->itemText(0), QStringLiteral("Uygulama seç"));
    EXPECT_EQ(actionTitles(), QStringList{"Kaydı başlat"});
    EXPECT_FALSE(shownView.actions().first()->isEnabled()) << "no application, no start";
    // Why not is heard on the list, which Tab reaches, as the disabled button is passed by.
    tavlo::test::await(meeting->loadApplications());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shownView.applicationPicker())->text(QAccessible::Description),
              QStringLiteral("Kaydetmek istediğin toplantı uygulamasını açıp yenile."));

    addApplication(QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242);
    tavlo::test::await(meeting->loadApplications());
    EXPECT_EQ(shownView.applicationPicker()->count(), 1);
    EXPECT_EQ(shownView.applicationPicker()->itemText(0), QStringLiteral("Toplantı")) << "the placeholder is gone";
    EXPECT_TRUE(shownView.actions().first()->isEnabled());
    EXPECT_EQ(shownView.applicationPicker()->accessibleDescription(), QString()) << "nothing to say once it can start";
    QTest::keyClicks(shownView.titleField(), QStringLiteral(" Haftalik"));
    EXPECT_EQ(meeting->title(), QStringLiteral("Yeni toplantı Haftalik"));
    // Set by a screen reader or dictation (SetTextContents), the title is the meeting's as typed.
    ::tavlo::test::setTextAsScreenReader(*shownView.titleField(), QStringLiteral("Haftalık plan"));
    EXPECT_EQ(meeting->title(), QStringLiteral("Haftalık plan"));
    QTest::keyClicks(shownView.titleField(), QStringLiteral(" 2"));
    EXPECT_EQ(meeting->title(), QStringLiteral("Haftalık plan 2"));
    // The fields are heard by name, filled or empty: a placeholder is no name.
    const auto expectNamed = [](QWidget* field, const QString& name) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::EditableText);
        EXPECT_EQ(heard->text(QAccessible::Name), name);
    };
    expectNamed(shownView.titleField(), QStringLiteral("Toplantı başlığı"));
    // The picker is heard by its name, and the application chosen as its value.
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(shownView.applicationPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->role(), QAccessible::ComboBox);
    EXPECT_EQ(picker->text(QAccessible::Name), QStringLiteral("Uygulama"));
    EXPECT_EQ(picker->text(QAccessible::Value), QStringLiteral("Toplantı"));
    test::saveAtBothScales(shownView, QStringLiteral("meet-setup"), test::islandBackground);

    tavlo::test::await(meeting->start());
    ASSERT_EQ(meeting->phase(), Phase::Recording);
    EXPECT_TRUE(shownView.runningPart()->isVisible());
    EXPECT_EQ(actionTitles(), (QStringList{"Duraklat", "Bitir ve özetle"}));
    expectNamed(shownView.noteField(), QStringLiteral("Toplantı notları"));
    QTest::keyClicks(shownView.noteField(), QStringLiteral("karar: cuma"));
    EXPECT_EQ(meeting->manualNotes(), QStringLiteral("karar: cuma")) << "every edit reaches the recorder";
    clock.advance(std::chrono::seconds(65));
    EXPECT_EQ(shownView.clock()->text(), QStringLiteral("01:05"));
    test::saveAtBothScales(shownView, QStringLiteral("meet-recording"), test::islandBackground);

    tavlo::test::await(meeting->pause());
    EXPECT_EQ(actionTitles(), (QStringList{"Devam et", "Bitir ve özetle"}));
    EXPECT_TRUE(shownView.noteField()->isVisible());
}

// The action row is made anew as the meeting moves on: driven by the keyboard, the button that comes in the used
// one's place takes the focus, so the next Space pauses or resumes rather than closing anything.
TEST_F(MeetViewTest, TheRecordButtonsHandTheKeyboardToTheButtonThatTakesTheirPlace) {
    ui::installKeyboardHabits();
    addApplication(QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242);
    tavlo::test::await(meeting->loadApplications());
    MokuIslandMeetView& shownView = shown();
    shownView.hide();
    shownView.setAttribute(Qt::WA_DontShowOnScreen, false);
    shownView.show();
    shownView.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shownView));
    const auto focusedAction = [&](const QString& title) {
        return QTest::qWaitFor(
            [&] {
                auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                return focused != nullptr && focused->text() == title;
            },
            20000);
    };
    auto* start = qobject_cast<QAbstractButton*>(shownView.actions().first());
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->text(), QStringLiteral("Kaydı başlat"));
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Recording; }, 20000));
    EXPECT_TRUE(focusedAction(QStringLiteral("Duraklat"))) << "Kaydı başlat gives way to Duraklat";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Paused; }, 20000));
    EXPECT_TRUE(focusedAction(QStringLiteral("Devam et")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Recording; }, 20000));
    EXPECT_TRUE(focusedAction(QStringLiteral("Duraklat")));
}

TEST_F(MeetViewTest, TheHistoryListsTwelveMeetingsOpensOneAndReturns) {
    for (int i = 0; i < 20; ++i) notes.accept(note(QString::number(i), "meeting", std::nullopt, 60 * i));
    notes.accept(note("n", "note"));
    MokuIslandMeetView& shownView = shown();
    const QStringList listed = shownView.listedMeetings();
    ASSERT_EQ(listed.size(), 12);
    EXPECT_EQ(listed.first(), QStringLiteral("19")) << "in the store's order, the newest accepted first";
    EXPECT_FALSE(listed.contains(QStringLiteral("n")));
    test::saveAtBothScales(shownView, QStringLiteral("meet-history"), test::islandBackground);

    qobject_cast<QAbstractButton*>(shownView.findChild<QWidget*>(QStringLiteral("17")))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(shownView.detailTitle());
    EXPECT_EQ(shownView.detailTitle()->text(), QStringLiteral("Toplantı 17"));
    qobject_cast<QAbstractButton*>(shownView.findChild<QWidget*>(QStringLiteral("backToList")))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shownView.detailTitle());
    EXPECT_FALSE(shownView.selected());
}

// Each opening shows the icons the opening before showed: Qt's pixmap cache keeps what it scales of an icon's pixmap
// under that pixmap, so icons made anew would leave another copy there for every opening, up to its limit.
TEST_F(MeetViewTest, EveryOpeningShowsTheIconsTheOpeningBeforeLeftInThePixmapCache) {
    notes.accept(note("m", "meeting", std::nullopt, 60));
    const auto paintedIcons = [this] {
        MokuIslandMeetView& shownView = shown();
        qobject_cast<QAbstractButton*>(shownView.findChild<QWidget*>(QStringLiteral("m")))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<qint64> painted;
        for (const char* name : {"reloadApplications", "backToList"}) {
            const auto* button = shownView.findChild<QAbstractButton*>(QLatin1String(name));
            if (!button) return QList<qint64>{};
            painted << button->icon().cacheKey();
        }
        view.reset();
        return painted;
    };
    const QList<qint64> first = paintedIcons();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(paintedIcons(), first);
}

TEST_F(MeetViewTest, SignedOutItAsksForTheAccountAndLeavesTheNotesAlone) {
    signedIn = false;
    MokuIslandMeetView& shownView = shown();
    auto* empty = shownView.findChild<QLabel*>(QStringLiteral("meetingsEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), QStringLiteral("Toplantıları görmek için Zibo hesabınla giriş yap."));
    EXPECT_TRUE(server.requests("GET", QStringLiteral("/api/notes")).isEmpty());
}

// A long title, as users type them, ends in "…" on the recording's line and in the list of meetings, and the
// application picker is the meetings window's rounded field, in either scheme and at either scale.
TEST_F(MeetViewTest, ALongTitleEndsInAnEllipsisWhileRecordingAndThePickerIsTheKits) {
    const QString title = QStringLiteral(
        "Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi toplantısı — İĞDE "
        "ekibiyle çok uzun bir başlık örneği");
    addApplication(QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242);
    notes.accept(MokuNote(QStringLiteral("long"), title, QStringLiteral("Özet"), QStringLiteral("inbox"),
                          QStringLiteral("meeting"), 0, std::nullopt, 754));
    QComboBox meetingsWindowPicker;
    ui::kit::adoptKitLook(&meetingsWindowPicker);
    meetingsWindowPicker.addItem(QStringLiteral("Toplantı"));
    ui::kit::useAppearance(&appearance);
    for (const ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
        const std::string name = scheme == ui::ColorScheme::dark ? "dark" : "light";
        SCOPED_TRACE(name);
        appearance.setScheme(scheme);
        meeting->setTitle(title);
        MokuIslandMeetView& shownView = shown();
        QComboBox* picker = shownView.applicationPicker();
        EXPECT_EQ(picker->style(), meetingsWindowPicker.style()) << "the kit's field";
        EXPECT_EQ(picker->height(), meetingsWindowPicker.sizeHint().height());
        // The listed meeting's title, too.
        auto* listedTitle = shownView.findChild<QLabel*>(QStringLiteral("meetingTitle"));
        ASSERT_NE(listedTitle, nullptr);
        EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*listedTitle, title));
        const QColor background = ui::colors::islandBackground(scheme == ui::ColorScheme::dark);
        EXPECT_TRUE(tavlo::test::saveAtBothScales(
            shownView, QStringLiteral("meet-long-title-setup-") + QString::fromStdString(name), background));

        tavlo::test::await(meeting->loadApplications());
        tavlo::test::await(meeting->start());
        ASSERT_EQ(meeting->phase(), Phase::Recording);
        QApplication::processEvents();
        auto* running = shownView.findChild<QLabel*>(QStringLiteral("runningTitle"));
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*running, title));
        EXPECT_TRUE(tavlo::test::saveAtBothScales(
            shownView, QStringLiteral("meet-long-title-recording-") + QString::fromStdString(name), background));
        meeting->reset();
    }
    ui::kit::useAppearance(nullptr);
}

}  // namespace
}  // namespace tavlo::surfaces
