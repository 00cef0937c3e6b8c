#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "AgendaFixtures.h"
#include "FakeAgendaBackend.h"
#include "FakeAgendaWriter.h"
#include "agenda/AgendaCapability.h"
#include "agenda/MokuAgendaCreation.h"
#include "agenda/VoiceActivity.h"
#include "agenda/views/AgendaCapabilityCard.h"
#include "agenda/views/AgendaRowList.h"
#include "agenda/views/DrawerAgendaPanel.h"
#include "agenda/views/MokuCreationCard.h"
#include "core/Preferences.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;
using namespace test;

// The texts of the card's labels and buttons that the user can see.
QStringList shownTexts(QWidget& card) {
    QStringList texts;
    for (QLabel* label : card.findChildren<QLabel*>())
        if (label->isVisibleTo(&card) && !label->text().isEmpty()) texts.append(label->text());
    for (QPushButton* button : card.findChildren<QPushButton*>())
        if (button->isVisibleTo(&card)) texts.append(button->text());
    return texts;
}

// Pixels clearly red, as the error text is drawn.
int redPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++count;
        }
    return count;
}

class CapabilityCardTest : public ::testing::Test {
protected:
    void make(CapabilityKind kind, CapabilityAccess access, bool enabled) {
        capabilities::switchPreference(kind).write(*preferences, enabled);
        auto owned = std::make_unique<FakeAgendaBackend>();
        backend = owned.get();
        backend->accessState = access;
        capability =
            std::make_unique<AgendaCapability>(kind,
                                               AgendaCapability::Environment{*preferences, clock, clock,
                                                                             AgendaShell{[this](const QString& url) {
                                                                                             opened.append(url);
                                                                                             return settingsNote;
                                                                                         },
                                                                                         {}},
                                                                             nullptr, [] { return istanbul; }},
                                               std::move(owned), false);
        card = std::make_unique<views::AgendaCapabilityCard>(*capability, clock);
        card->resize(420, card->sizeHint().height());
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock{at(12)};
    FakeAgendaBackend* backend = nullptr;
    std::unique_ptr<AgendaCapability> capability;
    std::unique_ptr<views::AgendaCapabilityCard> card;
    QStringList opened;
    // What the shell says when no settings application could start.
    QString settingsNote;
};

TEST_F(CapabilityCardTest, RowsFollowTheCapabilityState) {
    const QString calendarText =
        QString::fromUtf8("Bugünkü planını gösterir. Sesle bugün, yarın veya haftalık etkinliklerini sorabilirsin.");

    make(CapabilityKind::calendar, CapabilityAccess::notRequested, false);
    EXPECT_EQ(shownTexts(*card), (QStringList{"Takvim", calendarText}));
    card->toggle()->click();
    EXPECT_EQ(shownTexts(*card), (QStringList{"Takvim", calendarText, "Takvim deposuna bağlanılıyor…"}));
    EXPECT_FALSE(card->toggle()->isEnabled());
    EXPECT_FALSE(card->toggle()->isChecked());
    backend->accessState = CapabilityAccess::denied;
    backend->requests.takeFirst()(false, std::nullopt);
    EXPECT_EQ(shownTexts(*card), (QStringList{"Takvim", calendarText, QString::fromUtf8("Erişim kapalı."),
                                              QString::fromUtf8("Masaüstü ayarlarında aç")}));
    EXPECT_FALSE(card->toggle()->isChecked());

    // Denied: the switch opens the privacy settings and stays off.
    card->toggle()->click();
    EXPECT_FALSE(card->toggle()->isChecked());
    card->settingsButton()->click();
    EXPECT_EQ(opened.size(), 2);
    // No settings application could start: the card says so where the button was pressed.
    settingsNote = QStringLiteral("Ayarlar açılamadı.");
    card->settingsButton()->click();
    EXPECT_EQ(opened.size(), 3);
    EXPECT_TRUE(shownTexts(*card).contains(settingsNote)) << shownTexts(*card).join(" | ").toStdString();

    make(CapabilityKind::reminders, CapabilityAccess::restricted, true);
    EXPECT_EQ(shownTexts(*card), (QStringList{QString::fromUtf8("Anımsatıcılar"),
                                              QString::fromUtf8("Bugünkü ve geciken anımsatıcılarını gösterir."),
                                              QString::fromUtf8("Bu bilgisayarda erişim kısıtlanmış.")}));
    EXPECT_FALSE(card->toggle()->isEnabled());
    EXPECT_EQ(card->toggle()->accessibleName(), QString::fromUtf8("Anımsatıcılar yeteneği"));
}

TEST_F(CapabilityCardTest, CountsTodayAndKeepsTheCountWhileRefreshing) {
    make(CapabilityKind::reminders, CapabilityAccess::allowed, true);
    capability->refresh(at(12));
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Okunuyor…")));
    backend->answer(0, QList<AgendaEntry>{reminder("a", at(9)), reminder("b", at(10)), reminder("c", at(11))});
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Bugün · 3 iş")));
    EXPECT_TRUE(card->toggle()->isChecked());

    card->refreshButton()->click();
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Bugün · 3 iş")));
    EXPECT_FALSE(card->refreshButton()->isEnabled());
    backend->answer(0, std::nullopt);
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Bugün · 0 iş")));
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Bilgiler okunamadı. Yenilemeyi deneyebilirsin.")));

    card->show();
    const QImage picture = card->grab().toImage();
    tavlo::test::saveScreenshot(*card, QStringLiteral("agenda-capability-card-error"));
    EXPECT_GT(redPixels(picture), 20);

    // Switching off empties the card down to its header.
    card->toggle()->click();
    EXPECT_FALSE(capability->enabled());
    EXPECT_EQ(shownTexts(*card).size(), 2);
}

class CreationCardTest : public ::testing::Test {
protected:
    CreationCardTest() {
        auto owned = std::make_unique<FakeAgendaWriter>();
        writer = owned.get();
        model = std::make_unique<MokuAgendaCreation>(
            MokuAgendaCreation::Environment{clock, clock, [] { return true; }, [](MokuCreationKind) {}, turkish,
                                            istanbul},
            std::move(owned));
        card = std::make_unique<views::MokuCreationCard>(*model, voice,
                                                         AgendaShell{[this](const QString& url) {
                                                                         opened.append(url);
                                                                         return settingsNote;
                                                                     },
                                                                     {}},
                                                         [this](QString text) { results.append(text); });
        card->resize(460, 420);
    }

    void open(MokuCreationKind kind, const char* title = "Ekip toplantısı") {
        ASSERT_TRUE(model->begin(kind, MokuSchedule{QString::fromUtf8(title), "2025-03-14T15:00+03:00", {}}));
    }

    core::FakeClock clock{at(12)};
    IdleVoiceActivity voice;
    FakeAgendaWriter* writer = nullptr;
    std::unique_ptr<MokuAgendaCreation> model;
    std::unique_ptr<views::MokuCreationCard> card;
    QStringList opened;
    QString settingsNote;
    QStringList results;
};

TEST_F(CreationCardTest, HiddenWithoutADraftAndShowsTheEventFields) {
    EXPECT_TRUE(card->isHidden());
    open(MokuCreationKind::event);
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->titleField()->text(), QString::fromUtf8("Ekip toplantısı"));
    EXPECT_FALSE(card->endField()->isHidden());
    EXPECT_FALSE(card->calendarPicker()->isHidden());
    EXPECT_EQ(card->calendarPicker()->currentData().toString(), "home");
    EXPECT_TRUE(card->targetText()->isHidden());
    EXPECT_TRUE(shownTexts(*card).contains("Takvim"));
    EXPECT_TRUE(shownTexts(*card).contains(QString::fromUtf8("Başlangıç")));

    card->calendarPicker()->setCurrentIndex(0);
    emit card->calendarPicker()->activated(0);
    EXPECT_EQ(model->draft()->calendarID, "work");
    card->titleField()->setText(QStringLiteral("Planlama"));
    emit card->titleField()->textEdited(QStringLiteral("Planlama"));
    EXPECT_EQ(model->draft()->title, "Planlama");
    // A title a screen reader or dictation sets, with no key pressed, is the draft's too.
    ::tavlo::test::setTextAsScreenReader(*card->titleField(), QStringLiteral("Haftalık plan"));
    EXPECT_EQ(model->draft()->title, "Haftalık plan");

    card->show();
    const QImage picture = card->grab().toImage();
    tavlo::test::saveScreenshot(*card, QStringLiteral("agenda-creation-card-event"));
    // The card is drawn, not left blank: its text fields and buttons differ from the background.
    EXPECT_NE(picture.pixelColor(5, 5), picture.pixelColor(card->saveButton()->geometry().center()));
}

TEST_F(CreationCardTest, AccessMissingOrNoListShowTheirWayOut) {
    writer->allowedState = false;
    open(MokuCreationKind::reminder);
    EXPECT_TRUE(card->calendarPicker()->isHidden());
    EXPECT_TRUE(card->endField()->isHidden());
    EXPECT_TRUE(shownTexts(*card).contains("Hatırlatma"));
    EXPECT_EQ(card->targetText()->text(),
              QString::fromUtf8("Anımsatıcıyı kaydetmek için görev listelerine erişim gerekiyor."));
    EXPECT_FALSE(card->permissionButton()->isHidden());
    card->settingsButton()->click();
    EXPECT_EQ(opened, QStringList{"x-apple.systempreferences:com.apple.preference.security?Privacy_Reminders"});
    EXPECT_FALSE(model->error());
    // No settings application could start: the card says so.
    settingsNote = QStringLiteral("Ayarlar açılamadı.");
    card->settingsButton()->click();
    EXPECT_EQ(model->error(), settingsNote);
    EXPECT_TRUE(shownTexts(*card).contains(settingsNote));
    settingsNote.clear();

    card->permissionButton()->click();
    EXPECT_FALSE(card->isEnabled());
    EXPECT_FALSE(card->progress()->isHidden());
    writer->allowedState = true;
    writer->reminderLists.clear();
    writer->requests.takeFirst()(true);
    EXPECT_TRUE(card->isEnabled());
    EXPECT_EQ(card->targetText()->text(),
              QString::fromUtf8("Yazılabilir liste bulunamadı. Görev uygulamasında bir liste ekle."));
    EXPECT_FALSE(card->recheckButton()->isHidden());

    writer->reminderLists = {{"tasks", QString::fromUtf8("Görevler · Ev"), true}};
    card->recheckButton()->click();
    EXPECT_FALSE(card->calendarPicker()->isHidden());
    EXPECT_EQ(card->calendarPicker()->currentData().toString(), "tasks");
}

TEST_F(CreationCardTest, SaveWithAnEmptyTitleFocusesItAndCancelSendsNothing) {
    open(MokuCreationKind::event, "x");
    card->show();
    QApplication::setActiveWindow(card.get());
    model->edit([](MokuCreationDraft& draft) { draft.title = "  "; });
    card->saveButton()->click();
    EXPECT_EQ(results, QStringList{QString::fromUtf8("1–120 karakterlik bir başlık yaz.")});
    EXPECT_EQ(QApplication::focusWidget(), card->titleField());
    EXPECT_FALSE(card->errorText()->isHidden());

    card->cancelButton()->click();
    EXPECT_FALSE(model->draft());
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(results.size(), 1);
}

// The panel over a reminders capability, shown, with "late" and "soon" read.
struct PanelFixture {
    PanelFixture() { panel.show(); }
    static std::unique_ptr<core::Preferences> remindersOn() {
        auto preferences = core::Preferences::inMemory();
        preferences->set("capability.reminders.enabled", true);
        return preferences;
    }
    // The older readings find nothing; the newest finds "late" and "soon".
    void answer() {
        while (backend.fetches.size() > 1) backend.answer(0, {});
        backend.answer(0, QList<AgendaEntry>{reminder("late", at(9, 0, -3)), reminder("soon", at(18))});
    }
    QAbstractItemModel& rows() { return *panel.rows()->model(); }
    views::AgendaRowView& view() { return static_cast<views::AgendaRowView&>(*panel.rows()); }
    // Every line the rows read out, and their buttons' texts.
    QStringList rowTexts() {
        QStringList texts;
        for (int row = 0; row < rows().rowCount(); ++row) {
            texts << rows().index(row, 0).data(Qt::AccessibleTextRole).toString().split(u'\n');
            texts << rows().index(row, 0).data(Qt::AccessibleDescriptionRole).toString();
        }
        return texts;
    }

    std::unique_ptr<core::Preferences> preferences = remindersOn();
    core::FakeClock clock{at(12)};
    std::unique_ptr<FakeAgendaBackend> owned = std::make_unique<FakeAgendaBackend>();
    FakeAgendaBackend& backend = *owned;
    QList<CapabilityKind> openedApps;
    std::function<void(QString)> failOpening;
    AgendaCapability capability{
        CapabilityKind::reminders,
        {*preferences, clock, clock,
         AgendaShell{{},
                     [this](CapabilityKind kind, QObject*, std::function<void(QString)> failed) {
                         openedApps.append(kind);
                         failOpening = std::move(failed);
                     }},
         nullptr, [] { return istanbul; }},
        std::move(owned),
        false};
    views::DrawerAgendaPanel panel{capability, clock};
};

TEST(DrawerAgendaPanelTest, ReadsOnEachShowingAndCompletesReminders) {
    PanelFixture fixture;
    views::DrawerAgendaPanel& panel = fixture.panel;
    ASSERT_EQ(fixture.backend.fetches.size(), 1);
    panel.hide();
    panel.show();
    ASSERT_EQ(fixture.backend.fetches.size(), 2);
    fixture.answer();

    const QStringList texts = fixture.rowTexts();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Gecikti · 11 Mar"))) << texts.join('|').toStdString();
    EXPECT_EQ(texts.count("Tamamla"), 2);
    QTest::mouseClick(fixture.view().viewport(), Qt::LeftButton, {},
                      fixture.view().completeRect(fixture.rows().index(0, 0)).center());
    EXPECT_TRUE(fixture.rowTexts().contains(QString::fromUtf8("Kaydediliyor…")));
    fixture.backend.completions.takeFirst().second(ReminderCompletionError::missing);
    EXPECT_TRUE(fixture.rowTexts().contains(QString::fromUtf8("Anımsatıcı bulunamadı; silinmiş olabilir.")));
    panel.resize(360, panel.sizeHint().height());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect last = fixture.view().visualRect(fixture.rows().index(1, 0));
            return fixture.view().viewport()->rect().contains(last);
        },
        20'000));
    // The picture holds the failure in the error colour.
    EXPECT_GT(redPixels(panel.grab().toImage()), 20);
    tavlo::test::saveScreenshot(panel, QStringLiteral("agenda-drawer-panel"));

    panel.openButton()->click();
    EXPECT_EQ(fixture.openedApps, QList<CapabilityKind>{CapabilityKind::reminders});
}

// Where the button was pressed, the panel says the application did not open, and stops saying so once asked again.
TEST(DrawerAgendaPanelTest, AnApplicationThatDidNotOpenIsToldUnderTheButton) {
    PanelFixture fixture;
    views::DrawerAgendaPanel& panel = fixture.panel;
    panel.resize(360, 300);
    EXPECT_FALSE(panel.openingError()->isVisibleTo(&panel));
    EXPECT_EQ(redPixels(panel.grab().toImage()), 0);
    panel.openButton()->click();
    const QString note =
        QString::fromUtf8("Görev uygulaması açılamadı: başlatılamadı ya da açılırken hata verip kapandı.");
    fixture.failOpening(note);
    EXPECT_TRUE(panel.openingError()->isVisibleTo(&panel));
    EXPECT_EQ(panel.openingError()->accessibleName(), note);
    EXPECT_GT(redPixels(panel.grab().toImage()), 20);

    panel.openButton()->click();
    EXPECT_FALSE(panel.openingError()->isVisibleTo(&panel));
}

// A completion that starts repaints its row alone; the keyboard completes the chosen reminder.
TEST(DrawerAgendaPanelTest, TheKeyboardCompletesTheChosenReminderAndTouchesOnlyItsRow) {
    PanelFixture fixture;
    fixture.answer();
    ASSERT_EQ(fixture.rows().rowCount(), 2);
    QSignalSpy resets(&fixture.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(&fixture.rows(), &QAbstractItemModel::dataChanged);
    fixture.view().setFocus();
    fixture.view().setCurrentIndex(fixture.rows().index(0, 0));
    QTest::keyClick(&fixture.view(), Qt::Key_Down);
    ASSERT_EQ(fixture.view().currentIndex().row(), 1);
    QTest::keyClick(&fixture.view(), Qt::Key_Space);
    ASSERT_EQ(fixture.backend.completions.size(), 1);
    EXPECT_EQ(fixture.rows().index(1, 0).data(Qt::AccessibleDescriptionRole).toString(), "Kaydediliyor…");
    EXPECT_EQ(fixture.rows().index(0, 0).data(Qt::AccessibleDescriptionRole).toString(), "Tamamla");
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 1);
}

}  // namespace
}  // namespace tavlo::agenda
