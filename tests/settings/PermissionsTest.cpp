#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "KitFixture.h"
#include "PageLayoutChecks.h"
#include "PartTwoFakes.h"
#include "SettingsFixture.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryNotificationAuthorization.h"
#include "platform/memory/MemoryPrivacyPermissions.h"
#include "settings/PrivacyPage.h"
#include "settings/SearchFolderList.h"
#include "settings/ZiboAlertPermission.h"
#include "support/Screenshots.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/StatusPill.h"

namespace tavlo::settings {
namespace {

using platform::MicrophoneAccess;
using namespace std::chrono_literals;

const QString kSecurity = QStringLiteral("x-apple.systempreferences:com.apple.preference.security?");

struct PrivacyFixture {
    PrivacyFixture() {
        permissions.holding = true;
        page = std::make_unique<PrivacyPage>(PrivacyPageServices{permissions, assistant, host, clock});
        page->resize(640, 1100);
    }
    ui::kit::test::KitAppearance look;
    platform::MemoryPrivacyPermissions permissions;
    test::FakeAssistantSettings assistant;
    test::FakeSystem host;
    core::FakeClock clock;
    std::unique_ptr<PrivacyPage> page;
};

TEST(PrivacyPageTest, RowsShowTheirStateClassWithTheOneActionThatFits) {
    PrivacyFixture f;
    f.page->show();
    // Before the first read answers.
    EXPECT_EQ(f.page->screen()->pill()->text(), QStringLiteral("İzin gerekli"));
    EXPECT_EQ(f.page->screen()->action()->text(), QStringLiteral("İzin ver"));
    EXPECT_EQ(f.page->microphone()->pill()->text(), QStringLiteral("Kontrol ediliyor"));
    EXPECT_EQ(f.page->microphone()->pill()->symbol(), QStringLiteral("questionmark.circle"));
    EXPECT_EQ(f.page->microphone()->action()->text(), QStringLiteral("Masaüstü ayarları"));

    const struct {
        MicrophoneAccess access;
        const char* text;
        bool asks;
        ui::ColourRole colour;
    } microphones[] = {
        {MicrophoneAccess::authorized, "İzin verildi", false, ui::ColourRole::green},
        {MicrophoneAccess::restricted, "Sistem kısıtlıyor", true, ui::ColourRole::orange},
        {MicrophoneAccess::denied, "İzin verilmedi", true, ui::ColourRole::orange},
        {MicrophoneAccess::unknown, "Bilinmiyor", true, ui::ColourRole::orange},
    };
    for (const auto& m : microphones) {
        SCOPED_TRACE(m.text);
        f.permissions.states = {true, false, m.access};
        f.page->refresh();
        f.permissions.answer();
        PermissionRow* row = f.page->microphone();
        EXPECT_EQ(row->pill()->text(), QString::fromUtf8(m.text));
        EXPECT_EQ(row->asksForPermission(), m.asks);
        EXPECT_EQ(row->pill()->colour(), ui::kit::colour(m.colour));
    }
    EXPECT_EQ(f.page->screen()->pill()->text(), QStringLiteral("İzin verildi"));
    EXPECT_EQ(f.page->screen()->row()->tile()->tint(), ui::kit::colour(ui::ColourRole::green));
    EXPECT_EQ(f.page->accessibility()->row()->tile()->tint(), ui::kit::colour(ui::ColourRole::gray));

    // A known microphone state is not asked for again: the button opens its pane.
    f.page->microphone()->action()->click();
    EXPECT_EQ(f.permissions.microphoneRequests, 0);
    EXPECT_EQ(f.host.links, QStringList{kSecurity + QStringLiteral("Privacy_Microphone")});
    f.page->screen()->action()->click();
    EXPECT_EQ(f.host.links.last(), kSecurity + QStringLiteral("Privacy_ScreenCapture"));
    f.page->accessibility()->action()->click();
    EXPECT_EQ(f.host.links.last(), kSecurity + QStringLiteral("Privacy_Accessibility"));
}

TEST(PrivacyPageTest, PermissionsAreReadOnShowOnActivationAndOneAndAHalfSecondsAfterARequest) {
    PrivacyFixture f;
    f.permissions.holding = false;
    EXPECT_EQ(f.permissions.reads, 0);
    f.page->show();
    EXPECT_EQ(f.permissions.reads, 1);
    f.permissions.states = {true, true, MicrophoneAccess::notDetermined};
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(f.permissions.reads, 2);
    EXPECT_EQ(f.page->accessibility()->pill()->text(), QStringLiteral("İzin verildi"));
    // Not asked yet: "İzin ver" asks, and the row is read again once the answer had time to come.
    EXPECT_EQ(f.page->microphone()->pill()->text(), QStringLiteral("Henüz sorulmadı"));
    f.page->microphone()->action()->click();
    EXPECT_EQ(f.permissions.microphoneRequests, 1);
    f.permissions.states.microphone = MicrophoneAccess::authorized;
    f.clock.advance(1499ms);
    EXPECT_EQ(f.permissions.reads, 2);
    f.clock.advance(1ms);
    EXPECT_EQ(f.permissions.reads, 3);
    EXPECT_EQ(f.page->microphone()->pill()->text(), QStringLiteral("İzin verildi"));
}

// Outside X11 (a Wayland platform the user chose) no desktop has a grant that would make the capture work: the row says
// what it needs and offers nothing to grant.
TEST(PrivacyPageTest, ScreenCaptureOutsideX11IsToldUnavailableWithNothingToGrant) {
    PrivacyFixture f;
    f.permissions.holding = false;
    f.permissions.states = {false, true, MicrophoneAccess::authorized};
    f.page->show();
    PermissionRow* row = f.page->screen();
    EXPECT_EQ(row->pill()->text(), QStringLiteral("X11 ekranı gerekli"));
    EXPECT_FALSE(row->asksForPermission());
    for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->isVisibleTo(f.page.get())) << button->text().toStdString();
}

TEST(PrivacyPageTest, SearchFoldersListAndRemoveAndTheNoticeFollowsTheSettingsOpener) {
    PrivacyFixture f;
    auto* none = f.page->folders()->findChild<QWidget*>(QStringLiteral("noSearchFolders"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isVisibleTo(f.page.get()));
    EXPECT_FALSE(f.page->notice()->isVisibleTo(f.page.get()));
    f.page->show();
    f.assistant.folders = {QStringLiteral("/home/ada/Belgeler"), QStringLiteral("/home/ada/Proje")};
    emit f.assistant.changed();
    QApplication::processEvents();
    EXPECT_FALSE(none->isVisibleTo(f.page.get()));
    auto* list = f.page->folders()->findChild<SearchFolderView*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    const QModelIndex first = list->model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("Belgeler"));
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("/home/ada/Belgeler"));
    EXPECT_EQ(first.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Belgeler arama erişimini kaldır"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->viewport()->rect().contains(list->visualRect(list->model()->index(1, 0))); }, 20'000));
    EXPECT_TRUE(tavlo::test::saveScreenshot(*f.page->folders(), QStringLiteral("privacy-search-folders")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->removeRect(first).center());
    EXPECT_EQ(f.assistant.folders, QStringList{QStringLiteral("/home/ada/Proje")});
    f.page->folders()->findChild<QAbstractButton*>(QStringLiteral("chooseSearchFolder"))->click();
    EXPECT_EQ(f.assistant.chooses, 1);

    f.host.note = QStringLiteral("Ayarlar “HDMI-1” ekranında açıldı.");
    f.host.announce();
    EXPECT_TRUE(f.page->notice()->isVisibleTo(f.page.get()));
    EXPECT_EQ(f.page->notice()->text(), f.host.note);
}

// A folder added or removed touches no other row; the keyboard removes the chosen folder's access.
TEST(PrivacyPageTest, SearchFoldersChangeRowByRowAndTheKeyboardRemovesOne) {
    PrivacyFixture f;
    f.page->show();
    f.assistant.folders = {QStringLiteral("/home/ada/Belgeler"), QStringLiteral("/home/ada/Proje")};
    emit f.assistant.changed();
    auto* list = f.page->folders()->findChild<SearchFolderView*>();
    ASSERT_NE(list, nullptr);
    const QPersistentModelIndex project = list->model()->index(1, 0);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    f.assistant.folders = {QStringLiteral("/home/ada/Belgeler"), QStringLiteral("/home/ada/Müzik"),
                           QStringLiteral("/home/ada/Proje")};
    emit f.assistant.changed();
    EXPECT_EQ(resets.count(), 0);
    ASSERT_TRUE(project.isValid());
    EXPECT_EQ(project.row(), 2);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(f.assistant.folders,
              (QStringList{QStringLiteral("/home/ada/Belgeler"), QStringLiteral("/home/ada/Proje")}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(project.row(), 1);
}

TEST(PrivacyPageTest, ThePillsAreDrawnInTheirStateColours) {
    PrivacyFixture f;
    f.permissions.states = {true, false, MicrophoneAccess::unknown};
    // The page as the settings window shows it: in its page frame beside the
    // sidebar, at the window's size.
    PrivacyPage* page = nullptr;
    test::SettingsFixture window(SettingsPage::privacy, core::Preferences::inMemory(), [&](PlacedViews& views) {
        views.privacyPage = [&](SettingsView&, QWidget* parent) {
            page = new PrivacyPage({f.permissions, f.assistant, f.host, f.clock}, parent);
            return page;
        };
    });
    window.view->show();
    f.permissions.answer();
    QApplication::processEvents();
    ASSERT_NE(page, nullptr);
    test::expectLaidOutAsNeeded(*window.view, *page);
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(*window.view, QStringLiteral("settings-privacy"), base);
    const auto plateAt = [&](PermissionRow* row) {
        ui::kit::StatusPill* pill = row->pill();
        return ui::kit::test::pixel(image,
                                    pill->mapTo(window.view.get(), QPoint(pill->width() - 3, pill->height() / 2)));
    };
    // Each plate is the state colour at 12 % over the card over the window.
    const QColor card = ui::kit::test::blended(ui::roleColour(ui::ColourRole::card, vude::ColorScheme::light), base);
    EXPECT_TRUE(ui::kit::test::near(
        plateAt(page->screen()),
        ui::kit::test::blended(ui::kit::withOpacity(ui::kit::colour(ui::ColourRole::green), 0.12), card)));
    EXPECT_TRUE(ui::kit::test::near(
        plateAt(page->accessibility()),
        ui::kit::test::blended(ui::kit::withOpacity(ui::kit::colour(ui::ColourRole::orange), 0.12), card)));

    // Scrolled to its end, the frame shows the last paragraph whole.
    QScrollArea* frame = nullptr;
    for (QWidget* up = page; up && !frame; up = up->parentWidget()) frame = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(frame, nullptr);
    frame->verticalScrollBar()->setValue(frame->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ui::kit::test::screenshot(*window.view, QStringLiteral("settings-privacy-end"), base);
    const QList<QLabel*> texts = page->findChildren<QLabel*>();
    const QLabel* last = texts.last();
    const QRect shown(last->mapTo(frame->viewport(), QPoint()), last->size());
    EXPECT_TRUE(frame->viewport()->rect().contains(shown)) << shown.y() << "+" << shown.height();
}

TEST(AlertPermissionTest, TheRowShowsProgressThenTheStateAndADenialOpensTheNotificationSettings) {
    ui::kit::test::KitAppearance look;
    platform::MemoryNotificationAuthorization authorization;
    authorization.holding = true;
    QStringList opened;
    QString unopened;  // what the opener tells when nothing opened
    ZiboAlertPermission permission(authorization, [&](const QString& link) {
        opened << link;
        return unopened;
    });
    ZiboAlertPermissionRow row(permission);
    row.show();
    EXPECT_EQ(authorization.reads, 1);
    EXPECT_TRUE(row.progress()->isVisibleTo(&row));
    EXPECT_FALSE(row.granted()->isVisibleTo(&row));

    authorization.answer();
    EXPECT_EQ(permission.status(), ZiboAlertPermission::Status::denied);
    EXPECT_FALSE(row.progress()->isVisibleTo(&row));
    ASSERT_TRUE(row.openSettings()->isVisibleTo(&row));
    EXPECT_EQ(row.row()->tile()->tint(), ui::kit::colour(ui::ColourRole::orange));
    qobject_cast<QAbstractButton*>(row.openSettings())->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("x-apple.systempreferences:com.apple.preference.notifications")});
    EXPECT_EQ(authorization.reads, 1);
    EXPECT_FALSE(row.note()->isVisibleTo(&row));

    // Where no settings application starts, the row says so under the button.
    unopened = QStringLiteral("Masaüstü ayarları açılamadı.");
    qobject_cast<QAbstractButton*>(row.openSettings())->click();
    EXPECT_TRUE(row.note()->isVisibleTo(&row));
    EXPECT_EQ(row.note()->text(), unopened);
    unopened.clear();
    qobject_cast<QAbstractButton*>(row.openSettings())->click();
    EXPECT_FALSE(row.note()->isVisibleTo(&row));

    // A notification service came back while tavlo was in the background.
    authorization.authorized = true;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    authorization.answer();
    EXPECT_TRUE(row.granted()->isVisibleTo(&row));
    EXPECT_EQ(row.granted()->text(), QStringLiteral("İzin verildi"));
    EXPECT_EQ(row.row()->tile()->tint(), ui::kit::colour(ui::ColourRole::green));
}

}  // namespace
}  // namespace tavlo::settings
