#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "island/MokuIslandPreferences.h"
#include "support/ApplicationsTree.h"
#include "support/FileSizeLimit.h"
#include "support/ScreenshotFolder.h"
#include "vude/ZiboVudeLayout.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

class VudeLocalTest : public ::testing::Test, public test::VudeFixture {
protected:
    VudeLocalTest() { observePositions(); }
    explicit VudeLocalTest(OnDisk onDisk) : VudeFixture(onDisk) { observePositions(); }
    void observePositions() {
        bus.observe(vudeNotifications::position, &context,
                    [this](const core::Notification& n) { positions.append(n.object.value<VudeEdge>()); });
    }

    VudeLocalServices localServices() {
        return {*preferences, clock,   bus,       pocket,   applications, weather, appearance,
                model,        pinning, placement, controls, compositing,  keyboard};
    }
    VudeViews views() {
        return {[this](VudeOwner& owner) -> QWidget* {
                    ++strips;
                    return new ZiboVudeStrip(stripServices(), owner);
                },
                [] { return new QWidget; },
                [this](const QString& folder) -> QWidget* {
                    libraries.append(folder);
                    return new QWidget;
                }};
    }

    ZiboVudeLocal local{localServices(), views()};
    QObject context;
    QList<VudeEdge> positions;
    int strips = 0;
    QStringList libraries;

    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where the desktop looks for the user's own applications.
    QString applicationsFolder() const { return environment.homeDir() + "/.local/share/applications"; }
};

TEST_F(VudeLocalTest, ShowBuildsOnePanelAtTheBottomCentreAndAnnouncesItOnce) {
    local.show();
    local.show();
    EXPECT_EQ(strips, 1);
    ASSERT_NE(local.panel(), nullptr);
    EXPECT_EQ(pinning.pinned.size(), 1);
    const QRect frame = local.panel()->geometry();
    // One inbox drawer, no applications, no weather: a row of 360 × 62, 14 above the bottom.
    const double length = ZiboVudeLayout::horizontalLength({pocket.drawers().first().title()}, 0, false);
    EXPECT_NEAR(frame.width(), length, 1);
    EXPECT_EQ(frame.height(), 62);
    EXPECT_NEAR(frame.center().x(), screen().center().x(), 1);
    EXPECT_EQ(frame.bottom() + 1, screen().bottom() + 1 - 14);
    EXPECT_EQ(positions, QList<VudeEdge>{VudeEdge::bottom});
    // Held there where a compositor would move it of its own accord.
    EXPECT_EQ(placement.held.value(local.panel()->windowHandle()), frame);
    EXPECT_TRUE(local.panel()->testAttribute(Qt::WA_X11DoNotAcceptFocus));
    EXPECT_TRUE(local.panel()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // Nothing changed: no move, no announcement.
    local.position();
    EXPECT_EQ(positions.size(), 1);
}

TEST_F(VudeLocalTest, PreferenceChangesComeToOneDeferredPositioning) {
    local.show();
    preferences->set(vudePreferences::placementKey.name, QStringLiteral("left"));
    preferences->set(vudePreferences::scaleKey.name, 1.2);
    preferences->set(QStringLiteral("mokuHomeCard.weather"), false);
    EXPECT_EQ(local.panel()->height(), 62) << "placed only on the next turn";
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(positions, (QList<VudeEdge>{VudeEdge::bottom, VudeEdge::leading}));
    EXPECT_NEAR(local.panel()->width(), 72 * 1.2, 1);
    EXPECT_EQ(local.panel()->x(), screen().left() + 14);
}

TEST_F(VudeLocalTest, AGripDragFreezesThePlacementAndTheDropSnapsOrFrees) {
    local.show();
    const QRect start = local.panel()->geometry();
    local.beginDragging(start.center());
    // The drag closes any popover.
    int dismissals = 0;
    bus.observe(vudeNotifications::dismiss, &context, [&](const core::Notification&) { ++dismissals; });
    local.beginDragging(start.center());
    EXPECT_EQ(dismissals, 1);

    // While dragging, a new drawer moves nothing.
    pocket.createDrawer(QStringLiteral("İşler"));
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(local.panel()->geometry(), start);

    // Dragged to 20 from the left and 30 above the bottom of the inset frame: a column at the left.
    const QPoint target(screen().left() + 14 + 20, screen().bottom() + 1 - 14 - 30 - start.height());
    local.drag(start.center() + (target - start.topLeft()));
    EXPECT_EQ(local.panel()->pos(), target);
    local.finishDragging();
    EXPECT_FALSE(local.dragging());
    EXPECT_EQ(preferences->string(vudePreferences::placementKey.name), QStringLiteral("left"));
    EXPECT_EQ(preferences->boolean(vudePreferences::freeVerticalKey.name), false);
    const QString name = QGuiApplication::primaryScreen()->name();
    EXPECT_EQ(island::MokuIslandPreferences::screen.stored(*preferences), name);
    EXPECT_TRUE(vudePreferences::anchorKey(name).stored(*preferences).has_value());
    EXPECT_EQ(local.panel()->width(), 72);
    EXPECT_EQ(local.panel()->x(), screen().left() + 14);
    EXPECT_EQ(positions.last(), VudeEdge::leading);

    // A column dragged into the middle stays a column, free, where it was dropped.
    const QRect column = local.panel()->geometry();
    local.beginDragging(column.center());
    local.drag(column.center() + QPoint(200, 0));
    const QPoint dropped = local.panel()->pos();
    local.finishDragging();
    EXPECT_EQ(preferences->string(vudePreferences::placementKey.name), QStringLiteral("free"));
    EXPECT_EQ(preferences->boolean(vudePreferences::freeVerticalKey.name), true);
    EXPECT_EQ(local.panel()->pos(), dropped);
    EXPECT_EQ(local.attachment(), VudeEdge::leading);

    local.resetPosition();
    EXPECT_EQ(local.panel()->height(), 62);
    EXPECT_EQ(positions.last(), VudeEdge::bottom);
}

class VudeLocalOnDiskTest : public VudeLocalTest {
protected:
    VudeLocalOnDiskTest() : VudeLocalTest(OnDisk{}) {}
};

// On a full disk the dropped vude goes back to its stored place, and the user
// is told why over the strip, once for the drop.
TEST_F(VudeLocalOnDiskTest, ADropTheFileCannotTakeGoesBackAndIsToldOverTheStrip) {
    local.show();
    const QRect start = local.panel()->geometry();
    QSignalSpy refused(preferences.get(), &core::Preferences::notSaved);
    {
        const tavlo::test::FileSizeLimit full(16);
        local.beginDragging(start.center());
        local.drag(start.center() + QPoint(-300, -200));
        local.finishDragging();
    }
    EXPECT_EQ(refused.count(), 1) << "the drop stops at the first change the file refuses";
    EXPECT_FALSE(preferences->contains(vudePreferences::placementKey.name));
    EXPECT_EQ(local.panel()->geometry(), start);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 20'000));
    EXPECT_EQ(QToolTip::text(),
              "Vude’nin yeni yeri kaydedilemedi, önceki yerine döndü. Diskte yer açıp ya da ayar klasörünün "
              "yazılabilir olduğunu denetleyip yeniden dene.");
    // The notice stands over the strip, whole.
    QWidget* notice = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible()) notice = window;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->geometry().intersects(local.panel()->geometry()));
    EXPECT_TRUE(screen().contains(notice->geometry()));
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image((QSizeF(notice->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        notice->render(&image);
        EXPECT_TRUE(image.save(QDir(tavlo::test::screenshotFolder())
                                   .filePath(ratio > 1 ? "vude-drop-not-saved@2x.png" : "vude-drop-not-saved.png")));
    }
    QToolTip::hideText();
}

TEST_F(VudeLocalTest, AReleaseWithoutAPressOnlyClearsTheDrag) {
    local.finishDragging();
    local.show();
    const QRect start = local.panel()->geometry();
    local.drag(start.center() + QPoint(100, -100));
    local.finishDragging();
    EXPECT_EQ(local.panel()->geometry(), start);
    EXPECT_FALSE(preferences->contains(vudePreferences::placementKey.name));
}

TEST_F(VudeLocalTest, TheSettingsWindowOpensAboveABottomVude) {
    local.show();
    QWidget settings;
    settings.resize(400, 300);
    local.positionSettings(&settings);
    const QRect panel = local.panel()->geometry();
    EXPECT_EQ(settings.pos().y() + 300, panel.top() - 10);
    EXPECT_NEAR(settings.pos().x() + 200, panel.center().x(), 1);
}

TEST_F(VudeLocalTest, TheChatWindowIsOneWindowCentredEachTimeWithTheDrawnTitleBar) {
    local.show();
    local.showChat();
    QWidget* chat = local.chatWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(chat->findChild<QWidget*>(QStringLiteral("ZiboVudeTitleBar")), nullptr);
    auto* close = chat->findChild<QWidget*>(QStringLiteral("windowCloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Kapat"));
    chat->move(0, 0);
    chat->close();
    EXPECT_FALSE(chat->isVisible());
    local.showChat();
    EXPECT_EQ(local.chatWindow(), chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_NEAR(chat->frameGeometry().center().x(), screen().center().x(), 1);
}

TEST_F(VudeLocalTest, TheDrawerEditorOpensAfreshOnTheModelsDrawerOrOnAll) {
    local.show();
    const QString id = *pocket.createDrawer(QStringLiteral("Proje"));
    model.setPocketDrawerID(id);
    local.showDrawerEditor();
    model.setPocketDrawerID(QStringLiteral("silinmiş"));
    local.showDrawerEditor();
    EXPECT_EQ(libraries, (QStringList{id, QStringLiteral("all")}));
    EXPECT_EQ(local.editorWindow()->findChildren<QWidget*>(QStringLiteral("ZiboDrawerEditorContent")).size(), 1);
}

// An application pinned in a drawer: a desktop entry among the drawer's items.
void pinApplicationInADrawer(pocket::PocketStore& pocket, const QString& entry) {
    tavlo::test::ApplicationsTree::write(entry, tavlo::test::ApplicationsTree::entry(QStringLiteral("Tool")));
    ASSERT_EQ(pocket.add(QList<QUrl>{QUrl::fromLocalFile(entry)}), 1)
        << pocket.error().value_or(QString()).toStdString();
    for (const pocket::PocketItem& item : QList(pocket.items()))
        if (item.applicationID == QFileInfo(entry).fileName()) pocket.update(item, std::nullopt, true);
}

TEST_F(VudeLocalTest, TheStripIsLaidOutAgainOnTheNextTurnWhenWhatItShowsChanges) {
    const QString entry = tavlo::test::ApplicationsTree::write(environment.path() + "/apps/org.example.Pinned.desktop",
                                                               tavlo::test::ApplicationsTree::entry("Pinned"));
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a new drawer", [&] { pocket.createDrawer(QStringLiteral("Proje")); }},
        {"an application pinned to the vude", [&] { applications.add(QUrl::fromLocalFile(entry)); }},
        // The reading itself is the weather's own tests'; here only its announcement counts.
        {"new weather", [&] { emit weather.nowChanged(); }},
    };
    local.show();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        QWidget& panel = *local.panel();
        // Out of place, so that a layout shows by putting it back.
        panel.setGeometry(0, 0, 10, 10);
        change.make();
        EXPECT_EQ(panel.geometry(), QRect(0, 0, 10, 10)) << "never inside the announcement";
        clock.runNextTurns();
        EXPECT_NE(panel.geometry(), QRect(0, 0, 10, 10));
        EXPECT_EQ(panel.geometry().bottom() + 1, screen().bottom() + 1 - 14);
    }
    const double length =
        ZiboVudeLayout::horizontalLength({pocket.drawers()[0].title(), pocket.drawers()[1].title()}, 1, false);
    EXPECT_NEAR(local.panel()->width(), length, 1) << "two drawers and one application";
}

TEST_F(VudeLocalTest, AnApplicationPinnedInADrawerMovesIntoTheVudeEvenOnceTheVudeIsGone) {
    // An owner of its own, so that no other one follows the drawers once it is gone.
    auto owner = std::make_unique<ZiboVudeLocal>(localServices(), views());
    owner->show();
    const int width = owner->panel()->width();
    pinApplicationInADrawer(pocket, applicationsFolder() + "/org.example.First.desktop");
    EXPECT_TRUE(applications.applications().isEmpty()) << "on the next turn";
    clock.runNextTurns();
    ASSERT_EQ(applications.applications().size(), 1);
    EXPECT_GT(owner->panel()->width(), width) << "the strip shows the moved application";

    owner.reset();
    pinApplicationInADrawer(pocket, applicationsFolder() + "/org.example.Second.desktop");
    clock.runNextTurns();
    EXPECT_EQ(applications.applications().size(), 2);
    for (const pocket::PocketItem& item : pocket.items()) EXPECT_FALSE(item.isPinned()) << item.value.toStdString();
}

}  // namespace
}  // namespace tavlo::vude::views
