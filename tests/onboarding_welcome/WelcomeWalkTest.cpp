#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "WelcomeFixture.h"
#include "core/ProfileChoices.h"
#include "onboarding/MokuOnboardingGate.h"
#include "onboarding/welcome/AgendaChoiceRow.h"
#include "onboarding/welcome/AssistantPage.h"
#include "onboarding/welcome/CheckCard.h"
#include "onboarding/welcome/DrawerPage.h"
#include "onboarding/welcome/IntroductionPage.h"
#include "onboarding/welcome/NotificationsPage.h"
#include "onboarding/welcome/PreparationScene.h"
#include "onboarding/welcome/ProfilePage.h"
#include "onboarding/welcome/ReadyPage.h"
#include "onboarding/welcome/SignInPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::onboarding::welcome::test {
namespace {

using namespace std::chrono_literals;
using server::MokuAccount;

// The whole first run through the window's own controls, each page pictured
// on the way; at the end, what the save sent and handed on.
class WelcomeWalkTest : public WelcomeTest {
protected:
    WelcomeWalkTest() {
        server.route("PUT", "/api/profile", tavlo::test::Response::json(200, QJsonObject()));
        editor = applications.writeFirstRunApplications();
        recording().notifications.catalog = {QStringLiteral("telegram"), QStringLiteral("slack")};
        recording().pocket.addResult = 1;
    }
    tavlo::test::RecordingNeighbours& recording() { return tavlo::test::AccountTest::neighbours; }
    QList<SchemePicture> picture(const QString& name) {
        QApplication::processEvents();
        return pictureInBothSchemes(*view, QStringLiteral("welcome-walk-") + name);
    }

    QString editor;
    std::unique_ptr<MokuWelcomeView> view = makeView();
};

TEST_F(WelcomeWalkTest, FromTheGreetingToTheReadyPage) {
    // The filled start button in the shared accent in both schemes: the
    // primary button keeps its colour where the welcome accent turns lavender.
    auto* start = view->page<IntroductionPage>()->startButton();
    for (const SchemePicture& greeting : picture("0-introduction"))
        EXPECT_TRUE(ui::kit::test::near(
            ui::kit::test::pixel(greeting.image, start->mapTo(view.get(), QPoint(start->width() / 2, 4))),
            vude::ZiboVudeAppearance::accent()));
    click(start);

    auto* signIn = view->page<SignInPage>();
    ASSERT_NE(signIn, nullptr);
    picture("1-address");
    type(signIn->addressField(), QStringLiteral("ayse@example.com"));
    QTest::keyClick(signIn->addressField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    const auto capsuleCentre = [&](int index) {
        return view->progressHeader()->mapTo(view.get(), view->progressHeader()->capsule(index).center().toPoint());
    };
    for (const SchemePicture& capsules : picture("1-code")) {
        EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(capsules.image, capsuleCentre(1)),
                                        welcomeAccentInk(capsules.scheme)));
        EXPECT_FALSE(ui::kit::test::near(ui::kit::test::pixel(capsules.image, capsuleCentre(2)),
                                         welcomeAccentInk(capsules.scheme), 30));
    }
    type(signIn->codeField(), signIn->testCode()->text());
    QTest::keyClick(signIn->codeField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_EQ(account->step(), MokuAccount::Profile);

    auto* profile = view->page<ProfilePage>();
    type(profile->nameField()->field(), QStringLiteral("Ayşe Kaya"));
    type(profile->professionField()->field(), QStringLiteral("Mimar"));
    type(profile->ageField()->field(), QStringLiteral("34"));
    emit profile->genderField()->chosen(QStringLiteral("Kadın"));
    picture("2-profile");
    click(view->forwardButton());
    ASSERT_EQ(account->step(), MokuAccount::Assistant);

    click(view->page<AssistantPage>()->toneRows()[0]);
    picture("3-assistant");
    click(view->forwardButton());

    auto* drawer = view->page<DrawerPage>();
    // Before anything is chosen, the page says that the choice moves the files.
    EXPECT_EQ(drawer->moveNotice()->label()->text(),
              QStringLiteral("Seçtiğin dosya ve klasörler, “Zibo’yu hazırla” dediğinde ~/Zibo/Gelenler klasörüne "
                             "taşınır."));
    EXPECT_FALSE(drawer->moveNotice()->isHidden());
    clock.advance(31s);  // the catalogue scans at most every 30 s
    catalog.refresh();
    ASSERT_TRUE(waitUntil([&] { return drawer->tiles()->rowCount() == 3; })) << drawer->tiles()->rowCount();
    const QUrl folder = QUrl::fromLocalFile(environment.path() + "/Projeler");
    click(drawer->addTile());
    neighbours.pendingChoice({folder});
    const int editorRow = int(std::find_if(drawer->tiles()->offers().cbegin(), drawer->tiles()->offers().cend(),
                                           [&](const launcher::Item& item) { return item.value == editor; }) -
                              drawer->tiles()->offers().cbegin());
    drawer->tiles()->toggle(editorRow);
    picture("4-drawer");
    EXPECT_EQ(view->selectionSummary()->text(), QStringLiteral("1 dosya veya klasör · 1 uygulama"));
    click(view->forwardButton());

    picture("5-meeting");
    click(view->forwardButton());

    auto* notifications = view->page<NotificationsPage>();
    for (DisclosureGroup* group : notifications->groups()) group->header()->click();
    calendarBackend->accessState = capabilities::CapabilityAccess::allowed;
    notifications->agendaRows()[0]->box()->click();
    notifications->statusSwitches()[0]->click();
    neighbours.trusted = true;
    const int telegram = int(notifications->sourceIds().indexOf(QStringLiteral("telegram")));
    ASSERT_GE(telegram, 0);
    click(notifications->sourceRows()[telegram]);
    picture("6-notifications");
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Zibo’yu hazırla"));
    click(view->forwardButton());

    ASSERT_EQ(account->step(), MokuAccount::Preparing);
    picture("7-preparing");
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));
    clock.advance(30s);
    ASSERT_TRUE(waitUntil([&] { return account->preparationFinished(); }));
    clock.advance(600ms);
    ASSERT_EQ(account->step(), MokuAccount::Done);
    picture("8-ready");
    EXPECT_EQ(view->page<ReadyPage>()->heading()->title()->text(), QStringLiteral("Hazırız, Ayşe Kaya!"));
    // Where the chosen folder went, and the way back.
    const SymbolLabel* moved = view->page<ReadyPage>()->movedLine();
    EXPECT_EQ(moved->label()->text(), QStringLiteral("Seçtiğin 1 dosya veya klasör ~/Zibo/Gelenler klasörüne taşındı. "
                                                     "Geri almak için: Ayarlar › Çekmece › Son taşıma — Geri al."));
    EXPECT_FALSE(moved->isHidden());

    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests("PUT", QStringLiteral("/api/profile")).value(0).body).object();
    EXPECT_EQ(sent.value("name").toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(sent.value("age").toInteger(), 34);
    EXPECT_EQ(sent.value("gender").toString(), QStringLiteral("Kadın"));
    EXPECT_EQ(sent.value("tone").toString(), QStringLiteral("Kısa ve net"));
    EXPECT_EQ(sent.value("notificationApps").toArray(), QJsonArray{QStringLiteral("telegram")});
    EXPECT_TRUE(sent.value("abilities").toArray().contains(QStringLiteral("calendar")) || !recording().agenda.calendar);
    EXPECT_EQ(preferences->stringList(core::profileChoices::favoriteAppPaths.name), QStringList{editor});
    EXPECT_TRUE(recording().journal.contains(QStringLiteral("notifications.replaceSelection telegram")));
    EXPECT_TRUE(recording().journal.contains(QStringLiteral("pocket.add 1 inbox")));
    EXPECT_TRUE(recording().journal.contains(QStringLiteral("onboarding.complete")));
    EXPECT_TRUE(battery.enabled());
    EXPECT_TRUE(calendar.enabled());
}

}  // namespace
}  // namespace tavlo::onboarding::welcome::test
