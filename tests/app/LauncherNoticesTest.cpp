#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KitFixture.h"
#include "ShellFakes.h"
#include "app/ShellDrawer.h"
#include "core/NotificationBus.h"
#include "core/ProfileChoices.h"
#include "island/MokuIslandModel.h"
#include "launcher/ItemCoding.h"
#include "launcher/LauncherFixture.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketFixture.h"
#include "pocket/PocketLibrary.h"
#include "ui/ColourRoles.h"
#include "ui/SchemePalette.h"
#include "vude/views/ZiboVudeDrawer.h"

namespace tavlo::app {
namespace {

const launcher::Item kLink(QStringLiteral("Plan"), launcher::item_types::kUrl, QStringLiteral("https://plan.example"));
const launcher::Item kFile(QStringLiteral("Rapor"), launcher::item_types::kFile, QStringLiteral("/home/rapor.pdf"));

// The launcher's store and the drawers as the ready experience joins them:
// the launcher's entries go into a real drawer store when the drawer
// controller starts, and the vude's drawer popover shows that store's items
// and its error line.
class LauncherNoticesTest : public ::testing::Test {
protected:
    ~LauncherNoticesTest() override { ui::paintApplication(std::nullopt); }

    std::unique_ptr<launcher::Store> startLauncher(const QByteArray& itemsFile) {
        QFile file(itemsPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(itemsFile);
        file.close();
        return launcher.makeStore();
    }
    QString itemsPath() const { return launcher.folder.filePath(QStringLiteral("items.json")); }

    // The drawer controller's first start.
    void startDrawers(launcher::Store& store) { ready.importShortcuts(store); }

    std::unique_ptr<vude::views::ZiboVudeDrawer> drawerPopover() {
        // Built under the light scheme whatever an earlier test left the application painted in: the error line
        // takes its colour from the application's palette as it is made.
        ui::paintApplication(ui::ColorScheme::light);
        auto view = std::make_unique<vude::views::ZiboVudeDrawer>(
            vude::views::VudeDrawerServices{drawers, actions, launcher.workspace, model, bus, {}},
            pocket::kInboxDrawerID, QStringLiteral("Gelenler"));
        view->setPalette(ui::fusionPalette(ui::ColorScheme::light));
        return view;
    }
    // A start whose settings file was cut short in its only value.
    struct DamagedStart {
        std::unique_ptr<core::Preferences> settings;
        std::unique_ptr<ShellReadyServices> ready;
    };
    DamagedStart startOnDamagedSettings(const QString& settingsPath) {
        QFile settingsFile(settingsPath);
        EXPECT_TRUE(settingsFile.open(QIODevice::WriteOnly));
        settingsFile.write(R"({"mokuAccountOnboardingCompleted": {"type": "bool", "value": tr)");
        settingsFile.close();
        DamagedStart started{std::make_unique<core::Preferences>(settingsPath), nullptr};
        started.ready = std::make_unique<ShellReadyServices>(
            application, *started.settings, [] {}, [this]() -> pocket::PocketStore& { return drawers; });
        return started;
    }
    // The user presses "Tamam" beside the line.
    static void dismiss(vude::views::ZiboVudeDrawer& view) {
        auto* button = view.findChild<QPushButton*>(QStringLiteral("dismissErrorLine"));
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->isHidden());
        EXPECT_EQ(button->text(), QStringLiteral("Tamam"));
        button->click();
    }
    // The line as a screen reader reads it: the text as written, without the breaks its paths are shown with.
    static QString errorLine(vude::views::ZiboVudeDrawer& view) {
        const auto* line = view.findChild<QLabel*>(QStringLiteral("errorText"));
        return line->isHidden() ? QString() : line->accessibleName();
    }
    QStringList drawerTitles() const {
        QStringList titles;
        for (const pocket::PocketItem& item : drawers.items()) titles << item.title();
        return titles;
    }

    launcher::test::LauncherFixture launcher;
    QTemporaryDir drawerFolder;
    core::NotificationBus bus;
    pocket::NoPocketLibrary library;
    pocket::PocketStore drawers{{drawerFolder.filePath(QStringLiteral("pocket.json")),
                                 std::nullopt,
                                 *launcher.preferences,
                                 launcher.clock,
                                 launcher.clock,
                                 platform::ApplicationFolders({}),
                                 library,
                                 {}}};
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{drawers, {launcher.workspace, clipboard, thumbnails}};
    island::MokuIslandModel model{*launcher.preferences};
    test::CallLog log;
    test::RecordingApplication application{log};
    ShellReadyServices ready{application, *launcher.preferences, [] {},
                             [this]() -> pocket::PocketStore& { return drawers; }};
};

TEST_F(LauncherNoticesTest, EntriesThatCouldNotBeReadAreToldOnceOnTheDrawersErrorLineWhileTheGoodOnesArrive) {
    const QByteArray good = *launcher::encodeItems({kLink, kFile}, nullptr);
    const QByteArray damaged =
        good.left(good.indexOf('}') + 1) + R"(, {"name": 5, "type": "url"})" + good.mid(good.indexOf('}') + 1);
    const auto store = startLauncher(damaged);
    const auto popover = drawerPopover();
    QSignalSpy told(&drawers, &pocket::PocketStore::errorChanged);

    startDrawers(*store);
    const QString expected = QStringLiteral("Başlatıcıdaki 1 öğe okunamadı. Hasarlı liste %1 olarak saklandı.")
                                 .arg(itemsPath() + QStringLiteral(".bak"));
    EXPECT_EQ(errorLine(*popover), expected);
    EXPECT_EQ(drawerTitles(), QStringList({"Plan", "Rapor"}));
    // The whole notice stands inside the popover, in the error colour, each of
    // its lines: its top half and its bottom half both hold red text. Measured
    // once the popover is shown: until then its layout places the line for the
    // size it had before the notice came, and only the picture lays it out anew.
    popover->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover.get(), 20'000));
    const auto* line = popover->findChild<QLabel*>(QStringLiteral("errorText"));
    const QRect drawn(line->mapTo(popover.get(), QPoint()), line->size());
    EXPECT_TRUE(popover->rect().contains(drawn));
    const QImage picture = ui::kit::test::screenshot(*popover, QStringLiteral("launcher-notice-unreadable-entry"),
                                                     popover->palette().color(QPalette::Window));
    const QColor red = ui::roleColour(ui::ColourRole::error, popover->palette());
    const auto redPixels = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += ui::kit::test::near(ui::kit::test::pixel(picture, {x, y}), red, 40);
        return count;
    };
    const QRect topHalf(drawn.topLeft(), QSize(drawn.width(), drawn.height() / 2));
    EXPECT_GT(redPixels(topHalf), 25);
    EXPECT_GT(redPixels(drawn.adjusted(0, topHalf.height(), 0, 0)), 25);

    // A later start of the drawers (a reopening) does not tell it again, and
    // once the user has dismissed it, neither does the next.
    startDrawers(*store);
    EXPECT_EQ(errorLine(*popover), expected);
    dismiss(*popover);
    startDrawers(*store);
    EXPECT_EQ(errorLine(*popover), QString());
    EXPECT_EQ(told.count(), 2);
}

// The start's notices belong to their stores: a drawer change that succeeds,
// or fails and then succeeds, takes only the drawers' own failure away, and
// the notices stay until the user has seen and dismissed them.
TEST_F(LauncherNoticesTest, TheStartsNoticesStandThroughDrawerSavesUntilTheUserDismissesThem) {
    const QString settingsPath = drawerFolder.filePath(QStringLiteral("preferences.json"));
    const DamagedStart startedWithDamage = startOnDamagedSettings(settingsPath);
    const auto store = startLauncher("not a list");
    const auto popover = drawerPopover();
    startedWithDamage.ready->importShortcuts(*store);
    const QString notices = QStringLiteral(
                                "Başlatıcı listesi okunamadı. Hasarlı liste %1 olarak saklandı.\nAyarlar okunamadı; "
                                "tüm ayarlar varsayılana döndü. Hasarlı dosya %2 olarak saklandı.")
                                .arg(itemsPath() + QStringLiteral(".bak"), settingsPath + QStringLiteral(".damaged"));
    ASSERT_EQ(errorLine(*popover), notices);

    // A file dropped into the inbox is saved.
    const QString dropped = pocket::writeFile(drawerFolder.filePath(QStringLiteral("rapor.txt")));
    ASSERT_EQ(drawers.add(QList<QUrl>{QUrl::fromLocalFile(dropped)}), 1);
    EXPECT_EQ(drawers.error(), std::nullopt);
    EXPECT_EQ(errorLine(*popover), notices);
    drawers.setError(QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
    ASSERT_EQ(drawers.add(QStringLiteral("İkinci not"), pocket::kInboxDrawerID), 1);
    EXPECT_EQ(errorLine(*popover), notices);

    dismiss(*popover);
    EXPECT_EQ(errorLine(*popover), QString());
    EXPECT_EQ(drawers.errorLine(), std::nullopt);
}

TEST_F(LauncherNoticesTest, AFileThatReadsWholeTellsNothing) {
    const auto store = startLauncher(*launcher::encodeItems({kLink}, nullptr));
    const auto popover = drawerPopover();
    startDrawers(*store);
    EXPECT_EQ(errorLine(*popover), QString());
    EXPECT_EQ(drawerTitles(), QStringList{"Plan"});
}

// Neither the launcher's nor the drawers' file can be replaced, as in a
// read-only data folder: each store's fault stands on the line once, and the
// launcher's leaves it when a save succeeds again.
TEST_F(LauncherNoticesTest, SavesTheDataFolderRefusesAreToldOnceUntilASaveSucceeds) {
    const QString favourite = launcher.addApplication(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
    core::profileChoices::favoriteAppPaths.write(*launcher.preferences, QStringList{favourite});
    const auto store = startLauncher(*launcher::encodeItems({kLink}, nullptr));
    ASSERT_EQ(drawers.add(QStringLiteral("Not"), pocket::kInboxDrawerID), 1);
    const auto popover = drawerPopover();
    QSignalSpy told(&drawers, &pocket::PocketStore::errorChanged);
    const QString drawerFault = QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et.");
    const QString launcherFault =
        QStringLiteral(
            "Başlatıcı listesi kaydedilemedi; son değişiklikler bir sonraki açılışta olmayacak. Diskte "
            "yer aç ya da %1 klasörünün yazılabilir olduğunu denetle.")
            .arg(launcher.folder.path());
    {
        using Scope = pocket::Unremovable::Scope;
        const pocket::Unremovable launcherFile(itemsPath(), Scope::wholeFolder);
        const pocket::Unremovable drawerFile(drawerFolder.filePath(QStringLiteral("pocket.json")), Scope::wholeFolder);
        for (const pocket::Unremovable* file : {&launcherFile, &drawerFile})
            if (!file->held()) GTEST_SKIP() << file->refusal().toStdString();
        // The ready experience's bootstrap: the onboarding favourites, then the drawers.
        store->applyOnboardingFavorites();
        startDrawers(*store);
        EXPECT_EQ(errorLine(*popover), drawerFault + u'\n' + launcherFault);
        // Each launch by voice fails to save its usage again; the user was told already.
        for (int launch = 0; launch < 3; ++launch) store->recordLaunch(kLink, launcher.clock.now());
        EXPECT_EQ(told.count(), 2);
        EXPECT_EQ(errorLine(*popover), drawerFault + u'\n' + launcherFault);
    }
    EXPECT_EQ(store->items().first().value, favourite);

    // The next save takes the whole list, and the line keeps only the drawers' own fault.
    store->recordLaunch(kLink, launcher.clock.now());
    EXPECT_EQ(errorLine(*popover), drawerFault);
    EXPECT_EQ(told.count(), 3);
    QFile saved(itemsPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), *launcher::encodeItems(store->items(), nullptr));
}

// A settings file the start found damaged is told on the same line, once,
// beside what the launcher has to tell.
TEST_F(LauncherNoticesTest, ADamagedSettingsFileIsToldOnceBesideTheLaunchersNotice) {
    const QString settingsPath = drawerFolder.filePath(QStringLiteral("preferences.json"));
    const DamagedStart startedWithDamage = startOnDamagedSettings(settingsPath);
    const auto store = startLauncher("not a list");
    const auto popover = drawerPopover();
    QSignalSpy told(&drawers, &pocket::PocketStore::errorChanged);

    startedWithDamage.ready->importShortcuts(*store);
    startedWithDamage.ready->importShortcuts(*store);
    const QString settingsNotice = QStringLiteral(
                                       "Ayarlar okunamadı; tüm ayarlar varsayılana döndü. Hasarlı dosya %1 olarak "
                                       "saklandı.")
                                       .arg(settingsPath + QStringLiteral(".damaged"));
    const QString launcherNotice = QStringLiteral("Başlatıcı listesi okunamadı. Hasarlı liste %1 olarak saklandı.")
                                       .arg(itemsPath() + QStringLiteral(".bak"));
    EXPECT_EQ(errorLine(*popover), launcherNotice + u'\n' + settingsNotice);
    EXPECT_EQ(told.count(), 2);
}

}  // namespace
}  // namespace tavlo::app
