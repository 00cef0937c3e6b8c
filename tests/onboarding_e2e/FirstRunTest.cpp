#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>

#include "agenda/AgendaCapability.h"
#include "app/AppDelegate.h"
#include "app/DefaultShell.h"
#include "app/TavloApp.h"
#include "capabilities/BatteryCapability.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/ProfileChoices.h"
#include "launcher/ItemCoding.h"
#include "launcher/Store.h"
#include "onboarding/MokuOnboardingGate.h"
#include "onboarding/welcome/AgendaChoiceRow.h"
#include "onboarding/welcome/AssistantPage.h"
#include "onboarding/welcome/CheckCard.h"
#include "onboarding/welcome/DrawerPage.h"
#include "onboarding/welcome/IntroductionPage.h"
#include "onboarding/welcome/MeetingPage.h"
#include "onboarding/welcome/MokuWelcomeView.h"
#include "onboarding/welcome/NotificationsPage.h"
#include "onboarding/welcome/ProfilePage.h"
#include "onboarding/welcome/ReadyPage.h"
#include "onboarding/welcome/SignInPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"
#include "server/MokuServerAPI.h"
#include "server/SessionVault.h"
#include "support/ApplicationsTree.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackWorkspace.h"
#include "support/TemporaryEnvironment.h"
#include "support/TrayHost.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/ZiboSelectField.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using namespace onboarding::welcome;
using server::MokuAccount;
using test::ApplicationsTree;
using test::Response;
using test::TrayHost;

// The program's clock for the whole run: handed to the process before any
// service is built, and kept, like the services that hold it, until exit.
core::FakeClock& programClock() {
    static auto* clock = new core::FakeClock;
    return *clock;
}

// The whole program's first run, as a new user meets it: the real shell on a
// real X server with a tray host, the Secret Service, the calendar store and a
// notification daemon, signing in against the loopback server and going
// through every page of the welcome window with its own controls.
class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest() {
        server.route("POST", "/api/auth/email-otp/send-verification-otp", Response::json(200, QJsonObject()));
        server.route("GET", "/api/test/latest-otp", Response::json(200, QJsonObject{{"otp", "731946"}}));
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, QJsonObject{{"token", "tok-first"}}));
        server.route("GET", "/api/profile", Response::json(200, QJsonObject{{"email", "ayse@example.com"}}));
        server.route("PUT", "/api/profile", Response::json(200, QJsonObject()));
        environment.set("MOKU_API_URL", server.origin().toString().toUtf8());

        // The tree keeps the machine's data folders out, GSettings' schemas with them; the calendar
        // client needs those.
        environment.set("GSETTINGS_SCHEMA_DIR", "/usr/share/glib-2.0/schemas");
        editor = applications.writeFirstRunApplications();
        plan = environment.homeDir() + "/Belgeler/plan.txt";
        QDir().mkpath(QFileInfo(plan).absolutePath());
        QFile file(plan);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("mutfak\n") == 7);
        // A launcher list from an earlier install, one of whose entries no longer reads.
        const QByteArray good = *launcher::encodeItems({kLink}, nullptr);
        QFile items(environment.dataDir() + "/config.json");
        EXPECT_TRUE(items.open(QIODevice::WriteOnly));
        items.write(good.left(good.indexOf('}') + 1) + R"(, {"name": 5, "type": "url"})" +
                    good.mid(good.indexOf('}') + 1));
    }

    const launcher::Item kLink{QStringLiteral("Oda"), launcher::item_types::kUrl,
                               QStringLiteral("https://oda.example")};

    core::FakeClock& clock = programClock();
    // Fixed when the preferences were first read, before this fixture's home.
    const QString preferencesFile = [] {
        core::Preferences::shared();
        return core::Preferences::sharedFilePath();
    }();
    test::TemporaryEnvironment environment;
    ApplicationsTree applications{environment};
    test::LoopbackHttpServer server;
    test::LoopbackWorkspace workspace{server};
    QString editor;
    QString plan;
};

// Waits while the program's queued turns run, as its main loop would run them.
bool waitFor(const std::function<bool()>& condition, int timeout = 15000) {
    return QTest::qWaitFor(
        [&] {
            programClock().runNextTurns();
            return condition();
        },
        timeout);
}

MokuWelcomeView* welcomeWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* view = qobject_cast<MokuWelcomeView*>(widget); view && view->isVisible()) return view;
    }
    return nullptr;
}

QFileDialog* fileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

void click(QWidget* widget, QPoint at = {}) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->metaObject()->className();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

// Clicks into the field and types as a keyboard with every character would,
// Turkish letters included.
void type(QWidget* field, const QString& text) {
    click(field);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Presses a key where the keyboard's focus is, as the user's hand does.
void tapKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// What the X server says of a window's mapping ("IsViewable", "IsUnMapped").
QString mapState(WId window) {
    const QString info = test::runTool(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
    const qsizetype at = info.indexOf(QStringLiteral("Map State: "));
    return at < 0 ? info : info.mid(at + 11).section(QLatin1Char('\n'), 0, 0);
}

TEST_F(FirstRunTest, FromTheFirstStartToTheTray) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-desktop-session";
    TrayHost trayer;
    ASSERT_TRUE(trayer.started());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 20000));

    // As main() starts the program, on the test's clock.
    core::useProcessTime(clock, clock);
    ui::kit::useAppearance(&vude::ZiboVudeAppearance::shared());
    server::SessionVault::install(&server::SessionVault::forProcess());
    app::DefaultShell shell;
    app::AppDelegate delegate(shell.services(), app::LaunchOptions{});
    app::TavloApp tavlo(shell.services(), delegate,
                        [] { return std::make_unique<launcher::Store>(launcher::StoreServices::forProcess()); });
    delegate.applicationDidFinishLaunching();
    MokuAccount& account = MokuAccount::shared();

    // A closed gate shows the welcome window and no status item.
    MokuWelcomeView* view = nullptr;
    ASSERT_TRUE(waitFor([&] { return (view = welcomeWindow()) != nullptr; }));
    EXPECT_FALSE(delegate.hasStatusItem());
    ASSERT_TRUE(waitFor([&] { return mapState(view->winId()) == QStringLiteral("IsViewable"); }))
        << mapState(view->winId()).toStdString();
    ASSERT_TRUE(waitFor([&] { return view->page<IntroductionPage>() != nullptr; }));
    // The keyboard starts on the first page's first control, and Return presses it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view, 20'000));
    EXPECT_EQ(QApplication::focusWidget(), view->page<IntroductionPage>()->startButton());
    view->page<IntroductionPage>()->startButton()->setFocus();
    tapKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return view->page<SignInPage>() != nullptr; })) << "Return pressed nothing";

    // E-mail: the local test server's code shows in the page's test box.
    auto* signIn = view->page<SignInPage>();
    ASSERT_NE(signIn, nullptr);
    type(signIn->addressField(), QStringLiteral("ayse@example.com"));
    QTest::keyClick(signIn->addressField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return signIn->testCodeBox()->isVisible() && !signIn->testCode()->text().isEmpty(); }));
    EXPECT_EQ(signIn->testCode()->text(), QStringLiteral("731946"));
    type(signIn->codeField(), signIn->testCode()->text());
    QTest::keyClick(signIn->codeField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return account.step() == MokuAccount::Profile; }))
        << account.error().value_or(QString()).toStdString();

    // The resend button, disabled while its wait runs, is no focus stop.
    EXPECT_FALSE(signIn->resendButton()->isEnabled());
    EXPECT_EQ(signIn->resendButton()->focusPolicy(), Qt::NoFocus);
    auto* profile = view->page<ProfilePage>();
    ASSERT_TRUE(waitFor([&] { return (profile = view->page<ProfilePage>()) != nullptr; }));
    // The page that came after the sign-in has the keyboard on its first field.
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == profile->nameField()->field(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString() : "");
    type(profile->nameField()->field(), QStringLiteral("Ayşe Kaya"));
    type(profile->professionField()->field(), QStringLiteral("Mimar"));
    type(profile->ageField()->field(), QStringLiteral("34"));
    ui::kit::ZiboSelectField* gender = profile->genderField();
    click(gender);
    ASSERT_TRUE(waitFor([&] { return gender->popup() && gender->popup()->isVisible(); }));
    const QList<ui::kit::SelectOption>& genders = gender->options();
    const auto woman = std::find_if(genders.cbegin(), genders.cend(),
                                    [](const auto& option) { return option.value == QStringLiteral("Kadın"); });
    ASSERT_NE(woman, genders.cend());
    click(gender->popup()->rows().at(int(woman - genders.cbegin())));
    click(view->forwardButton());
    ASSERT_TRUE(waitFor([&] { return account.step() == MokuAccount::Assistant; }))
        << account.error().value_or(QString()).toStdString();

    // Assistant: the short and plain tone.
    auto* assistant = view->page<AssistantPage>();
    ASSERT_NE(assistant, nullptr);
    for (ChoiceRow* row : assistant->toneRows()) {
        if (row->title() == QStringLiteral("Kısa ve net")) click(row);
    }
    click(view->forwardButton());
    ASSERT_TRUE(waitFor([&] { return account.step() == MokuAccount::Drawer; }));

    // Drawer: a file through the desktop's file chooser, and one application.
    auto* drawer = view->page<DrawerPage>();
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(waitFor([&] { return drawer->tiles()->rowCount() == 3; })) << drawer->tiles()->rowCount();
    click(drawer->addTile());
    QFileDialog* chooser = nullptr;
    ASSERT_TRUE(waitFor([&] { return (chooser = fileDialog()) != nullptr; }));
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // Qt's chooser takes a name typed in the folder it shows: a whole path to another folder is cut to its
    // name by the list's selection. So the user opens the folder first.
    chooser->setDirectory(QFileInfo(plan).absolutePath());
    type(name, QFileInfo(plan).fileName());
    QPushButton* choose = chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->text(), QStringLiteral("Seç"));
    ASSERT_TRUE(waitFor([&] { return choose->isEnabled(); }));
    click(choose);
    ASSERT_TRUE(waitFor([&] { return fileDialog() == nullptr && drawer->chosenFiles()->model()->rowCount() == 1; }));
    const QList<launcher::Item>& offers = drawer->tiles()->offers();
    const auto editorOffer =
        std::find_if(offers.cbegin(), offers.cend(), [&](const launcher::Item& item) { return item.value == editor; });
    ASSERT_NE(editorOffer, offers.cend());
    QListView* grid = drawer->grid();
    const QModelIndex editorTile = drawer->tiles()->index(int(editorOffer - offers.cbegin()));
    grid->scrollTo(editorTile);
    click(grid->viewport(), grid->visualRect(editorTile).center());
    EXPECT_EQ(view->selectionSummary()->text(), QStringLiteral("1 dosya veya klasör · 1 uygulama"));
    click(view->forwardButton());

    // The meeting page has no control of its own: the keyboard is on its "Devam et", and the keypad's Enter
    // presses it.
    ASSERT_TRUE(waitFor([&] { return view->page<MeetingPage>() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == view->forwardButton(); }));
    tapKey(Qt::Key_Enter, Qt::KeypadModifier);

    // Notifications: the calendar, the battery and Telegram.
    auto* notifications = view->page<NotificationsPage>();
    ASSERT_TRUE(waitFor([&] { return (notifications = view->page<NotificationsPage>()) != nullptr; }));
    for (DisclosureGroup* group : notifications->groups()) {
        if (!group->expanded()) click(group->header());
    }
    QCheckBox* calendar = notifications->agendaRows().at(0)->box();
    click(calendar, QPoint(calendar->height() / 2, calendar->height() / 2));
    ASSERT_TRUE(waitFor([&] { return agenda::AgendaCapability::calendar().enabled(); }));
    click(notifications->statusSwitches().at(0));
    const qsizetype telegram = notifications->sourceIds().indexOf(QStringLiteral("telegram"));
    ASSERT_GE(telegram, 0) << notifications->sourceIds().join(' ').toStdString();
    click(notifications->sourceRows().at(telegram));
    ASSERT_EQ(view->forwardButton()->text(), QStringLiteral("Zibo’yu hazırla"));
    click(view->forwardButton());

    // The preparation waits its 30 s on the program's clock, then the ready page.
    ASSERT_TRUE(waitFor([&] { return account.step() == MokuAccount::Preparing; }));
    ASSERT_TRUE(waitFor([&] { return !server.requests("PUT", QStringLiteral("/api/profile")).isEmpty(); }));
    ASSERT_TRUE(
        waitFor([&] { return core::Preferences::shared().contains(core::profileChoices::favoriteAppPaths.name); }));
    EXPECT_FALSE(account.preparationFinished());
    clock.advance(30s);
    ASSERT_TRUE(waitFor([&] { return account.preparationFinished(); }))
        << account.error().value_or(QString()).toStdString();
    clock.advance(600ms);
    ASSERT_TRUE(waitFor([&] { return account.step() == MokuAccount::Done; }));
    auto* ready = view->page<ReadyPage>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->heading()->title()->text(), QStringLiteral("Hazırız, Ayşe Kaya!"));

    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests("PUT", QStringLiteral("/api/profile")).value(0).body).object();
    EXPECT_EQ(sent.value("name").toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(sent.value("profession").toString(), QStringLiteral("Mimar"));
    EXPECT_EQ(sent.value("age").toInteger(), 34);
    EXPECT_EQ(sent.value("gender").toString(), QStringLiteral("Kadın"));
    EXPECT_EQ(sent.value("tone").toString(), QStringLiteral("Kısa ve net"));
    EXPECT_EQ(sent.value("favoriteApps").toArray(), QJsonArray{QStringLiteral("Editör")});
    EXPECT_EQ(sent.value("notificationApps").toArray(), QJsonArray{QStringLiteral("telegram")});
    EXPECT_TRUE(sent.value("abilities").toArray().contains(QStringLiteral("calendar")))
        << QJsonDocument(sent).toJson().toStdString();

    core::Preferences& preferences = core::Preferences::shared();
    EXPECT_EQ(preferences.stringList(core::profileChoices::favoriteAppPaths.name), QStringList{editor});
    EXPECT_EQ(preferences.stringList(QStringLiteral("appCapabilities.enabled")), QStringList{"telegram"});
    EXPECT_TRUE(capabilities::BatteryCapability::shared().enabled());

    // The file moved into the default drawer's folder.
    pocket::PocketStore& store = pocket::PocketStore::shared();
    const QString defaultDrawer = store.defaultDrawerID();
    const auto placed = std::find_if(store.items().cbegin(), store.items().cend(), [&](const pocket::PocketItem& item) {
        return item.drawerID == defaultDrawer && QFileInfo(item.value).fileName() == QStringLiteral("plan.txt");
    });
    ASSERT_NE(placed, store.items().cend());
    EXPECT_EQ(QFileInfo(placed->value).absolutePath(), store.folderPath(defaultDrawer).value_or(QString()));
    EXPECT_TRUE(QFileInfo::exists(placed->value));
    EXPECT_FALSE(QFileInfo::exists(plan));

    // The launcher's entries that read went into the drawers beside the chosen application. The drawers' error line
    // says where the chosen file went and how to undo it, and, once, what could not be read and where the damaged
    // list is kept.
    QStringList titles;
    for (const pocket::PocketItem& item : store.items()) titles << item.title();
    EXPECT_TRUE(titles.contains(QStringLiteral("Oda"))) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Editör"))) << titles.join(", ").toStdString();
    EXPECT_EQ(store.errorLine(),
              QStringLiteral("Seçtiğin 1 dosya veya klasör ~/Zibo/Gelenler klasörüne taşındı. Geri almak için: "
                             "Ayarlar › Çekmece › Son taşıma — Geri al.\nBaşlatıcıdaki 1 öğe okunamadı. Hasarlı liste "
                             "%1 olarak saklandı.")
                  .arg(environment.dataDir() + "/config.json.bak"));

    // The session went into the unlocked keyring, without a prompt.
    EXPECT_EQ(
        test::runTool(QStringLiteral("secret-tool"), {"lookup", "service", server::MokuServerAPI::keychainService(),
                                                      "account", server.origin().toString()}),
        QStringLiteral("tok-first"));
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("TAVLO_TEST_PROMPT_LOG")));

    // The gate is open, and on the disk.
    EXPECT_TRUE(onboarding::MokuOnboardingGate::shared().isComplete());
    EXPECT_EQ(preferences.boolean(onboarding::MokuOnboardingGate::completed.name), true);
    // What the next start would read.
    EXPECT_EQ(core::Preferences(preferencesFile).boolean(QStringLiteral("mokuAccountOnboardingCompleted")), true);

    // The status item sits in the tray host, and the welcome window is off the screen.
    ASSERT_TRUE(waitFor([&] { return delegate.hasStatusItem(); }));
    QWidget* icon = nullptr;
    ASSERT_TRUE(waitFor([&] { return (icon = TrayHost::iconWindow()) != nullptr; }));
    QString tree;
    ASSERT_TRUE(waitFor([&] { return TrayHost::embeds(*icon, tree); })) << tree.toStdString();
    ASSERT_TRUE(waitFor([&] { return mapState(view->winId()) == QStringLiteral("IsUnMapped"); }))
        << mapState(view->winId()).toStdString();
    EXPECT_FALSE(view->isVisible());
}

}  // namespace
}  // namespace tavlo
