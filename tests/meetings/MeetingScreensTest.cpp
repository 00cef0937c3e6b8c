#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingFixture.h"
#include "meetings/MeetingListModel.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingRecorderView.h"
#include "meetings/MeetingSubtitle.h"
#include "meetings/MeetingsWindow.h"
#include "meetings/MokuMeetingView.h"
#include "meetings/ToneBuffer.h"
#include "support/AccessibleEventLog.h"
#include "support/ScreenReaderActions.h"

namespace tavlo::test {
namespace {

using Phase = meetings::MokuMeeting::Phase;
using server::MokuNote;
using namespace std::chrono_literals;

bool savePicture(QWidget& widget, const QString& name) {
    // Widgets added to a shown layout appear on the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("../../screenshots");
    QDir().mkpath(folder);
    return widget.grab().save(QDir(folder).filePath(name + ".png"));
}

// True when some pixel of the widget's picture is clearly red.
bool showsRed(QWidget& widget) {
    const QImage picture = widget.grab().toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 180 && colour.green() < 90 && colour.blue() < 90) return true;
        }
    }
    return false;
}

template <typename T>
T* child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Where the list paints the meeting `id`, in the view's coordinates; empty when it is not listed.
QRect meetingRow(QWidget& view, const QString& id) {
    auto* list = child<QListView>(view, "meetingList");
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(meetings::MeetingListModel::IdRole).toString() == id) {
            return list->visualRect(index).translated(list->viewport()->mapTo(&view, QPoint()));
        }
    }
    return {};
}

void clickMeeting(QWidget& view, const QString& id) {
    auto* list = child<QListView>(view, "meetingList");
    const QRect row = meetingRow(view, id);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFrom(&view, row.center()));
}

QMessageBox* openBox(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    }
    return nullptr;
}

void press(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) button->click();
    }
}

class MeetingScreensTest : public MeetingTest {
protected:
    MeetingScreensTest() {
        server.route("GET", "/api/notes", Response::json(200, QJsonObject{{"notes", QJsonArray()}}));
    }

    std::unique_ptr<meetings::MeetingPlayback> playback() {
        return std::make_unique<meetings::MeetingPlayback>(
            services().request, [] { return std::nullopt; }, clock, activity,
            [](const QByteArray&) { return nullptr; });
    }

    static MokuNote meetingNote(const QString& id, const QString& title, const QString& content = "notlar",
                                const QString& kind = "meeting") {
        return MokuNote(id, title, content, "inbox", kind, 1, QStringLiteral("2024-05-01T12:00:00Z"), 754,
                        QStringList{"microphone", "app", "video"});
    }

    // The controls the recorder screen offers right now, in their order.
    static QStringList offered(meetings::MeetingRecorderView& view) {
        QStringList names;
        for (const char* name : {"pause", "resume", "finish", "start", "retry", "progress", "discard"}) {
            QWidget* control = child<QWidget>(view, name);
            if (control && control->isVisibleTo(&view)) names << name;
        }
        if (child<QWidget>(view, "notes")->isVisibleTo(&view)) names << "notes";
        return names;
    }
};

TEST_F(MeetingScreensTest, RecorderOffersWhatEachPhaseAllows) {
    meetings::MeetingRecorderView view(*meeting);
    view.resize(420, 640);
    view.show();
    // Shown with nothing listed: the list loads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meeting->applications().isEmpty(); }, 20'000));
    EXPECT_EQ(offered(view), QStringList({"start"}));
    EXPECT_TRUE(child<QWidget>(view, "title")->isEnabled());
    EXPECT_EQ(child<QComboBox>(view, "application")->currentText(), "Toplantı");

    microphone.holdAccess = true;
    auto starting = meeting->start();
    EXPECT_EQ(offered(view), QStringList({"progress"}));
    microphone.release();
    await(std::move(starting));
    clock.advance(65s);
    EXPECT_EQ(offered(view), QStringList({"pause", "finish", "discard", "notes"}));
    EXPECT_FALSE(child<QWidget>(view, "title")->isEnabled());
    EXPECT_EQ(child<QLabel>(view, "clock")->text(), "● 01:05");
    EXPECT_TRUE(showsRed(*child<QLabel>(view, "clock")));
    ASSERT_TRUE(savePicture(view, "meeting-recorder-recording"));

    child<QPlainTextEdit>(view, "notes")->setPlainText("yazılan not");
    EXPECT_EQ(meeting->manualNotes(), "yazılan not");
    await(meeting->pause());
    EXPECT_EQ(offered(view), QStringList({"resume", "finish", "discard", "notes"}));
    EXPECT_EQ(child<QLabel>(view, "clock")->text(), "∿ 01:05");
    EXPECT_FALSE(showsRed(*child<QLabel>(view, "clock")));

    // Nothing was heard: processing fails and keeps the files for a retry.
    await(meeting->finish());
    ASSERT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(offered(view), QStringList({"retry", "discard"}));
    EXPECT_FALSE(child<QWidget>(view, "title")->isEnabled());
    EXPECT_TRUE(showsRed(*child<QLabel>(view, "status")));
    ASSERT_TRUE(savePicture(view, "meeting-recorder-failed"));

    // Discarding asks first; "Vazgeç" keeps everything.
    child<QPushButton>(view, "discard")->click();
    QMessageBox* box = openBox("discardConfirmation");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Kaydedilmemiş ses ve notlar silinir. Hesabına kaydedilen toplantılar korunur.");
    press(box, "Vazgeç");
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    child<QPushButton>(view, "discard")->click();
    press(openBox("discardConfirmation"), "Kaydı iptal et");
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_EQ(offered(view), QStringList({"start"}));
}

TEST_F(MeetingScreensTest, RecorderAfterAFailureWithNothingToRetryOffersANewStart) {
    meetings::MeetingRecorderView view(*meeting);
    startRecording();
    capture.last()->stopFailure = QStringLiteral("durmadı");
    await(meeting->finish());
    EXPECT_EQ(offered(view), QStringList({"start", "discard"}));

    // Without an application, starting cannot be pressed.
    meeting->reset();
    content.content.applications.clear();
    await(meeting->loadApplications());
    EXPECT_FALSE(child<QPushButton>(view, "start")->isEnabled());
    EXPECT_EQ(child<QComboBox>(view, "application")->currentText(), "Uygulama seç");
}

TEST_F(MeetingScreensTest, RecorderReopenedAfterCompletionOffersOnlyTheDiscard) {
    server.route("POST", "/api/meetings/transcription", Response::json(200, QJsonObject{{"text", "metin"}}));
    const QJsonObject saved{{"note", meetingNote("M9", "Bitti").toJson()}};
    server.route("POST", "/api/meetings/summary", Response::json(200, saved));
    meetings::MeetingRecorderView view(*meeting);
    startRecording();
    server.route("PUT", "/api/meetings/" + meeting->requestID() + "/audio/microphone", Response::json(200, saved));
    microphone.last()->peak = -10;
    clock.advance(2s);
    await(meeting->finish());
    ASSERT_EQ(meeting->phase(), Phase::Complete);
    EXPECT_EQ(offered(view), QStringList({"discard"}));
    EXPECT_EQ(child<QLabel>(view, "clock")->text(), "∿ 00:02");
    EXPECT_TRUE(child<QWidget>(view, "clock")->isVisibleTo(&view));
}

// The list's error is heard as it appears, once: a failure again with the same words, or the window shown again,
// tells nothing new. Escape that no control takes closes the window.
TEST_F(MeetingScreensTest, TheListsErrorIsHeardOnceAndEscapeClosesTheWindowWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_meetings_screen_reader_tests");
    meetings::MeetingsWindow window(*meeting, notes, [this] { return playback(); });
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
    ::tavlo::test::AccessibleEventLog told;
    server.route("GET", "/api/notes", Response::json(500, QJsonObject{{"error", "bozuk"}}));
    notes.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notes.error().has_value() && !notes.busy(); }, 20'000));
    EXPECT_EQ(told.spoken(), QStringList{notes.errorText()});
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
    EXPECT_EQ(told.spoken(), QStringList{notes.errorText()}) << "heard again";

    QWidget* focused = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape left the meetings window open";
}

TEST_F(MeetingScreensTest, ListShowsOnlyMeetingsAndSearchesThem) {
    notes.accept(meetingNote("N", "Başka not", "x", "note"));
    notes.accept(meetingNote("M2", "bütçe toplantısı"));
    notes.accept(meetingNote("M1", "Haftalık", "Yayın takvimi"));
    meetings::MokuMeetingView view(*meeting, notes, [this] { return playback(); });
    view.resize(480, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
    // The server's empty list replaced the accepted notes; put them back.
    notes.accept(meetingNote("N", "Başka not", "x", "note"));
    notes.accept(meetingNote("M2", "bütçe toplantısı"));
    notes.accept(meetingNote("M1", "Haftalık", "Yayın takvimi"));
    EXPECT_EQ(view.meetings().size(), 2);
    EXPECT_EQ(child<QLabel>(view, "count")->text(), "2");
    ASSERT_TRUE(savePicture(view, "meetings-list"));
    // Newest first, both rows on screen.
    const QRect newest = meetingRow(view, "M1");
    const QRect older = meetingRow(view, "M2");
    ASSERT_TRUE(newest.isValid() && older.isValid());
    EXPECT_TRUE(view.rect().contains(older));
    EXPECT_LT(newest.y(), older.y());

    view.setSearch("BÜTÇE");
    ASSERT_EQ(view.meetings().size(), 1);
    EXPECT_EQ(view.meetings().first().id, "M2");
    view.setSearch("takvim");
    EXPECT_EQ(view.meetings().first().id, "M1");
    view.setSearch("Başka");
    EXPECT_TRUE(view.meetings().isEmpty());
    EXPECT_EQ(child<QLabel>(view, "count")->text(), "0");
    EXPECT_TRUE(child<QWidget>(view, "noResults")->isVisibleTo(&view));
    EXPECT_FALSE(child<QWidget>(view, "emptyState")->isVisibleTo(&view));

    view.setSearch("");
    EXPECT_FALSE(child<QWidget>(view, "noResults")->isVisibleTo(&view));
    clickMeeting(view, "M1");
    ASSERT_TRUE(view.detail());
    EXPECT_EQ(view.detail()->saved().id, "M1");
}

TEST_F(MeetingScreensTest, LeavingADetailShowsOnlyTheChosenPageEvenWhenTheApplicationListFailsAtOnce) {
    meetings::MokuMeetingView view(*meeting, notes, [this] { return playback(); });
    view.resize(480, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
    // Without a desktop to ask, the list fails before the first suspension: its message re-enters the view.
    content.refused = true;
    const auto openDetail = [&] {
        notes.accept(meetingNote("M1", "Haftalık"));
        meeting->setSelectedMeetingID(QStringLiteral("M1"));
        ASSERT_TRUE(view.detail());
        ASSERT_TRUE(view.detail()->isVisibleTo(&view));
    };

    openDetail();
    meeting->setSelectedMeetingID(std::nullopt);
    EXPECT_FALSE(view.detail());
    EXPECT_TRUE(child<QWidget>(view, "listStart")->isVisibleTo(&view));
    EXPECT_EQ(content.reads, 0);  // the recorder was never on screen

    openDetail();
    meeting->setShowingRecorder(true);
    EXPECT_FALSE(view.detail());
    EXPECT_TRUE(view.recorder()->isVisibleTo(&view));
    EXPECT_EQ(content.reads, 1);
    EXPECT_FALSE(meeting->message().isEmpty());  // the failure is shown, not lost
}

TEST_F(MeetingScreensTest, EmptyListAndTheLiveBanner) {
    meetings::MokuMeetingView view(*meeting, notes, [this] { return playback(); });
    view.resize(480, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QWidget>(view, "emptyState")->isVisibleTo(&view) && !notes.busy(); },
                                20'000));
    EXPECT_FALSE(child<QWidget>(view, "banner")->isVisibleTo(&view));
    ASSERT_TRUE(savePicture(view, "meetings-empty"));

    child<QPushButton>(view, "emptyStart")->click();
    EXPECT_TRUE(meeting->showingRecorder());
    EXPECT_TRUE(view.recorder()->isVisibleTo(&view));
    await(meeting->loadApplications());
    await(meeting->start());
    await(meeting->pause());
    child<QPushButton>(view, "recorderBack")->click();
    EXPECT_FALSE(meeting->showingRecorder());
    EXPECT_EQ(meeting->phase(), Phase::Paused);
    auto* banner = child<QPushButton>(view, "banner");
    ASSERT_TRUE(banner->isVisibleTo(&view));
    EXPECT_TRUE(banner->text().contains("Duraklatıldı · 00:00"));
    EXPECT_FALSE(child<QPushButton>(view, "listStart")->isEnabled());
    banner->click();
    EXPECT_TRUE(meeting->showingRecorder());
}

// What an earlier run left behind stands in the list as a recording to complete,
// and the recorder offers to process it or to discard it.
TEST_F(MeetingScreensTest, ARecordingLeftBehindIsOfferedToCompleteOrDiscard) {
    meeting->setTitle(QStringLiteral("Kesilen toplantı"));
    await(meeting->loadApplications());
    await(meeting->start());
    for (int i = 0; i < 30; ++i) capture.last()->deliver(toneBuffer(4800 * i, 4800));
    meeting->closeForQuit();
    meeting = std::make_unique<meetings::MokuMeeting>(services());
    await(meeting->offerLeftBehind());

    meetings::MokuMeetingView view(*meeting, notes, [this] { return playback(); });
    view.resize(480, 520);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notes.busy(); }, 20'000));
    auto* banner = child<QPushButton>(view, "banner");
    ASSERT_TRUE(banner->isVisibleTo(&view));
    EXPECT_TRUE(banner->text().contains("Kesilen toplantı"));
    EXPECT_TRUE(banner->text().contains("Kaydı tamamla"));
    EXPECT_FALSE(child<QPushButton>(view, "listStart")->isEnabled());
    ASSERT_TRUE(savePicture(view, "meetings-left-behind"));

    banner->click();
    auto* recorder = view.recorder();
    ASSERT_TRUE(recorder->isVisibleTo(&view));
    EXPECT_EQ(offered(*recorder), QStringList({"retry", "discard"}));
    EXPECT_EQ(child<QLabel>(*recorder, "status")->text(), meeting->message());
    EXPECT_TRUE(meeting->message().startsWith(QStringLiteral("Önceki oturumdan kalan bir toplantı kaydı bulundu.")));
    EXPECT_EQ(child<QLabel>(*recorder, "clock")->text().right(5), "00:03");
    EXPECT_FALSE(child<QLineEdit>(*recorder, "title")->isEnabled());
    EXPECT_TRUE(showsRed(*recorder));
    ASSERT_TRUE(savePicture(view, "meetings-left-behind-recorder"));
}

// A recording's one-second tick changes the banner's clock and the recorder's,
// and neither filters the notes nor touches the list.
TEST_F(MeetingScreensTest, TheTickChangesOnlyTheClocks) {
    notes.accept(meetingNote("M1", "Haftalık"));
    meetings::MokuMeetingView view(*meeting, notes, [this] { return playback(); });
    view.resize(480, 520);
    view.show();
    startRecording();
    meeting->setShowingRecorder(false);
    auto* list = child<QListView>(view, "meetingList");
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(list->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy changes(meeting.get(), &meetings::MokuMeeting::changed);
    QSignalSpy ticks(meeting.get(), &meetings::MokuMeeting::elapsedChanged);
    clock.advance(2s);
    EXPECT_EQ(ticks.count(), 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(resets.count() + rowChanges.count(), 0);
    EXPECT_TRUE(child<QPushButton>(view, "banner")->text().contains("Kayıt sürüyor · 00:02"));
    EXPECT_TRUE(view.recorder()->findChild<QLabel*>("clock")->text().endsWith("00:02"));
}

TEST_F(MeetingScreensTest, DetailKeepsUnsavedEditsAndAsksBeforeDroppingThem) {
    const MokuNote note = meetingNote("M1", "Haftalık");
    notes.accept(note);
    meeting->setSelectedMeetingID(QStringLiteral("M1"));
    auto view = std::make_unique<meetings::MeetingDetailView>(note, *meeting, notes, playback());
    view->resize(480, 640);
    view->show();
    EXPECT_EQ(child<QLabel>(*view, "saveState")->text(), "Kaydedildi");
    EXPECT_FALSE(child<QPushButton>(*view, "save")->isEnabled());
    // Known sources in their fixed order; the unknown one gets no row.
    EXPECT_TRUE(child<QWidget>(*view, "appRecording")->isVisibleTo(view.get()));
    EXPECT_TRUE(child<QWidget>(*view, "microphoneRecording")->isVisibleTo(view.get()));
    EXPECT_FALSE(child<QWidget>(*view, "position")->isVisibleTo(view.get()));

    // The title opens read from its start: the user goes to its end to add to it.
    QTest::keyClick(child<QLineEdit>(*view, "title"), Qt::Key_End);
    QTest::keyClicks(child<QLineEdit>(*view, "title"), " 2");
    EXPECT_EQ(notes.meetingDrafts().value("M1").title, "Haftalık 2");
    EXPECT_EQ(child<QLabel>(*view, "saveState")->text(), "Kaydedilmemiş değişiklikler");
    ASSERT_TRUE(savePicture(*view, "meeting-detail-unsaved"));

    // Closed another way, then opened again: the edits are back.
    view.reset();
    view = std::make_unique<meetings::MeetingDetailView>(note, *meeting, notes, playback());
    EXPECT_EQ(child<QLineEdit>(*view, "title")->text(), "Haftalık 2");
    EXPECT_TRUE(child<QPushButton>(*view, "save")->isEnabled());

    view->goBack();
    QMessageBox* box = openBox("leaveConfirmation");
    ASSERT_TRUE(box);
    press(box, "Düzenlemeye dön");
    EXPECT_EQ(meeting->selectedMeetingID(), QStringLiteral("M1"));
    view->goBack();
    press(openBox("leaveConfirmation"), "Değişiklikleri bırak");
    EXPECT_FALSE(meeting->selectedMeetingID());
    EXPECT_FALSE(notes.meetingDrafts().contains("M1"));
}

// A title a screen reader or dictation sets (SetTextContents) is the meeting's as a typed one is.
TEST_F(MeetingScreensTest, ATitleSetByAScreenReaderIsTheMeetingsTitle) {
    meetings::MeetingRecorderView recorder(*meeting);
    recorder.show();
    ::tavlo::test::setTextAsScreenReader(*child<QLineEdit>(recorder, "title"), QStringLiteral("Haftalık plan"));
    EXPECT_EQ(meeting->title(), QStringLiteral("Haftalık plan"));

    const MokuNote note = meetingNote("M1", "Haftalık");
    meeting->setSelectedMeetingID(QStringLiteral("M1"));
    meetings::MeetingDetailView detail(note, *meeting, notes, playback());
    ::tavlo::test::setTextAsScreenReader(*child<QLineEdit>(detail, "title"), QStringLiteral("Haftalık 2"));
    EXPECT_EQ(notes.meetingDrafts().value("M1").title, "Haftalık 2");
    EXPECT_EQ(child<QLabel>(detail, "saveState")->text(), "Kaydedilmemiş değişiklikler");
}

// A screen reader's SetCurrentValue on the recording's position seeks there, as a drag of the slider does.
TEST_F(MeetingScreensTest, APositionSetByAScreenReaderSeeksTheRecording) {
    const MokuNote note = meetingNote("M1", "Haftalık");
    meeting->setSelectedMeetingID(QStringLiteral("M1"));
    meetings::MeetingDetailView detail(note, *meeting, notes, playback());
    ::tavlo::test::setValueAsScreenReader(*child<QSlider>(detail, "position"), 700);
    EXPECT_DOUBLE_EQ(detail.playback().time(), 0.7);
}

TEST_F(MeetingScreensTest, DetailEditedBackToTheSavedTextNeedsNoConfirmation) {
    const MokuNote note = meetingNote("M1", "Haftalık");
    meeting->setSelectedMeetingID(QStringLiteral("M1"));
    meetings::MeetingDetailView view(note, *meeting, notes, playback());
    auto* title = child<QLineEdit>(view, "title");
    QTest::keyClicks(title, "x");
    EXPECT_TRUE(notes.meetingDrafts().contains("M1"));
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_FALSE(notes.meetingDrafts().contains("M1"));
    EXPECT_EQ(child<QLabel>(view, "saveState")->text(), "Kaydedildi");
    view.goBack();
    EXPECT_FALSE(meeting->selectedMeetingID());
}

TEST_F(MeetingScreensTest, DetailSavesAndShowsASaveFailure) {
    server.route("PUT", "/api/notes/M1", [](const RecordedRequest& request) {
        QJsonObject stored = request.json().object();
        stored.insert("revision", 2);
        return Response::json(200, QJsonObject{{"note", stored}});
    });
    const MokuNote note = meetingNote("M1", "Haftalık");
    meetings::MeetingDetailView view(note, *meeting, notes, playback());
    auto* title = child<QLineEdit>(view, "title");
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Delete);
    view.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QLabel>(view, "error")->isVisibleTo(&view); }, 20'000));
    EXPECT_EQ(child<QLabel>(view, "error")->text(), "Başlık 1–120, not en fazla 40.000 karakter olabilir.");
    EXPECT_TRUE(notes.meetingDrafts().contains("M1"));

    QTest::keyClicks(title, "Yeni baslik");
    view.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.saved().revision == 2; }, 20'000));
    EXPECT_EQ(view.saved().title, "Yeni baslik");
    EXPECT_EQ(view.draft(), view.saved());
    EXPECT_FALSE(notes.meetingDrafts().contains("M1"));
    EXPECT_FALSE(child<QLabel>(view, "error")->isVisibleTo(&view));
}

TEST_F(MeetingScreensTest, DetailWhileARecordingRunsCannotPlay) {
    const MokuNote note = meetingNote("M1", "Haftalık");
    meetings::MeetingDetailView view(note, *meeting, notes, playback());
    startRecording();
    EXPECT_FALSE(child<QWidget>(view, "appRecording")->isEnabled());
    EXPECT_TRUE(child<QWidget>(view, "finishFirst")->isVisibleTo(&view));

    MokuNote silent = note;
    silent.audioSources.reset();
    meetings::MeetingDetailView withoutAudio(silent, *meeting, notes, playback());
    EXPECT_TRUE(child<QWidget>(withoutAudio, "noRecording")->isVisibleTo(&withoutAudio));
    EXPECT_FALSE(child<QWidget>(withoutAudio, "appRecording")->isVisibleTo(&withoutAudio));
}

// Under LANG=C (as this program runs) with Turkish chosen, the list's dates are Turkish,
// as the start of tavlo makes them.
TEST(MeetingSubtitleTest, DatesFollowTheChosenLanguageNotTheProcessLocale) {
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the test program runs under LANG=C";
    const QLocale before;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::ZiboLanguageSettings settings(
        *preferences, [] { return QStringList(); }, [] { return QStringLiteral("tr"); });
    settings.apply(core::ZiboLanguage::En);
    settings.useForFormats();
    MokuNote note("M", "T");
    note.createdAt = "2024-01-05T09:30:00Z";
    const QString english = meetings::meetingSubtitle(note).split(" · ").first();
    settings.apply(core::ZiboLanguage::Tr);
    settings.useForFormats();
    const QString turkish = meetings::meetingSubtitle(note).split(" · ").first();
    QLocale::setDefault(before);
    EXPECT_TRUE(english.contains("Jan")) << english.toStdString();
    EXPECT_TRUE(turkish.contains("Oca")) << turkish.toStdString();
    const QRegularExpression seconds(QStringLiteral("\\d:\\d\\d:\\d\\d"));
    EXPECT_FALSE(turkish.contains(seconds)) << "the C locale's time format leaked: " << turkish.toStdString();
}

TEST(MeetingSubtitleTest, JoinsDateDurationAndContent) {
    const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    MokuNote note("M", "T");
    EXPECT_EQ(meetings::meetingSubtitle(note, locale), "Notlar");
    note.createdAt = "2024-05-01T12:00:00.250Z";
    note.durationSeconds = 754;
    note.audioSources = QStringList{"app"};
    const QStringList parts = meetings::meetingSubtitle(note, locale).split(" · ");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[0].contains("May") || parts[0].contains("Mayıs") || parts[0].contains("2024"))
        << parts[0].toStdString();
    EXPECT_EQ(parts[1], "12:34");
    EXPECT_EQ(parts[2], "Ses kaydı ve notlar");
    note.createdAt = "2024-05-01T12:00:00Z";
    EXPECT_EQ(meetings::meetingSubtitle(note, locale).split(" · ").size(), 3);
    note.durationSeconds = 0;
    note.createdAt = "dün";
    EXPECT_EQ(meetings::meetingSubtitle(note, locale), "Ses kaydı ve notlar");
    EXPECT_EQ(meetings::minutesAndSeconds(3725), "62:05");
}

}  // namespace
}  // namespace tavlo::test
