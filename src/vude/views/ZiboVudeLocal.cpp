#include "vude/views/ZiboVudeLocal.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandModel.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuNotchIsland.h"
#include "island/NotchScreen.h"
#include "platform/WindowPinning.h"
#include "platform/WindowPlacement.h"
#include "pocket/PocketStore.h"
#include "ui/CrampedScroll.h"
#include "ui/PassingNotice.h"
#include "ui/WindowFit.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboVudeLayout.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudeDragRules.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePanel.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace tavlo::vude::views {
namespace {

using island::ScreenCoordinates;

QRectF visibleFrame(const QScreen& screen) {
    return island::notchScreen(screen, ScreenCoordinates::current()).visibleFrame;
}

// Origin and size rounded each on its own, so the size does not grow with a fractional origin.
QRect rounded(const QRectF& rect) {
    return {rect.topLeft().toPoint(), rect.size().toSize()};
}

QScreen* screenAt(QPointF qtPoint) {
    return QGuiApplication::screenAt(qtPoint.toPoint());
}

}  // namespace

ZiboVudeLocal::ZiboVudeLocal(VudeLocalServices services, VudeViews views, QObject* parent)
    : QObject(parent), services_(std::move(services)), views_(std::move(views)) {}

ZiboVudeLocal::~ZiboVudeLocal() {
    if (panel_) ui::keepClearOf(nullptr);
    delete panel_;
    delete chatWindow_;
    delete editorWindow_;
}

QWidget* ZiboVudeLocal::panel() const {
    return panel_;
}

void ZiboVudeLocal::show() {
    if (panel_) {
        panel_->raise();
        return;
    }
    panel_ = new VudePanel(services_.compositing, services_.keyboard);
    // A title of its own tells the strip from its popovers (called by the program's name alone) to the rules a
    // compositor places windows by, such as sway's, which centres every floating X11 window it is not told to place.
    panel_->setWindowTitle(QStringLiteral("Zibo Vude"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(views_.strip(*this));

    // Each change lands in the one deferred position(), after every store has applied it.
    followDrawerStore();
    connect(&services_.weather, &ZiboWeather::nowChanged, this, &ZiboVudeLocal::positionSoon);
    connect(&services_.applications, &ZiboVudeApplications::applicationsChanged, this, &ZiboVudeLocal::positionSoon);
    connect(&services_.preferences, &core::Preferences::changed, this, &ZiboVudeLocal::positionSoon);
    const auto followScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &ZiboVudeLocal::positionSoon);
        connect(screen, &QScreen::geometryChanged, this, &ZiboVudeLocal::positionSoon);
    };
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, followScreen](QScreen* screen) {
        followScreen(screen);
        positionSoon();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ZiboVudeLocal::positionSoon);
    services_.applications.migratePinnedApplications(services_.pocket);

    position();
    // The strip stays on top of tavlo's windows: they open above it (or beside it), so none hides its foot there.
    ui::keepClearOf(panel_);
    services_.pinning.showOnAllDesktops(quint32(panel_->winId()));
    panel_->show();
    panel_->raise();
}

void ZiboVudeLocal::followDrawerStore() {
    // The migration changes the drawer store itself, so it runs on the next turn
    // rather than inside the store's announcement; it outlives the vude, whose
    // layout alone goes with it.
    auto migrate = [&scheduler = services_.scheduler, &pocket = services_.pocket,
                    &applications = services_.applications, owner = QPointer<ZiboVudeLocal>(this),
                    pending = std::make_shared<bool>(false)] {
        if (*pending) return;
        *pending = true;
        scheduler.nextTurn(&applications, [&pocket, &applications, owner, pending] {
            *pending = false;
            applications.migratePinnedApplications(pocket);
            if (owner) owner->positionSoon();
        });
    };
    connect(&services_.pocket, &pocket::PocketStore::drawersChanged, &services_.applications, migrate);
    connect(&services_.pocket, &pocket::PocketStore::itemsChanged, &services_.applications, migrate);
}

void ZiboVudeLocal::present(const QVariant& tab) {
    show();
    services_.bus.post(vudeNotifications::select, tab);
}

void ZiboVudeLocal::positionSoon() {
    if (positionPending_) return;
    positionPending_ = true;
    services_.scheduler.nextTurn(this, [this] {
        positionPending_ = false;
        services_.appearance.apply();
        position();
    });
}

void ZiboVudeLocal::position() {
    if (dragStart_ || !panel_) return;
    QScreen* screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    if (screen == nullptr) return;
    const auto& preferences = services_.preferences;
    const island::NotchScreen target = island::notchScreen(*screen, ScreenCoordinates::current());
    const QList<pocket::PocketDrawer>& drawers = services_.pocket.drawers();
    QStringList titles;
    titles.reserve(drawers.size());
    for (const pocket::PocketDrawer& drawer : drawers) titles.append(drawer.title());
    const int pinned = int(services_.applications.applications().size());
    const bool weather =
        island::homeCards::isOn(island::MokuHomeCard::weather, preferences) && services_.weather.now().has_value();
    const double scale = ZiboVudeLayout::scale(vudePreferences::storedScale(preferences));
    const QRectF frame = ZiboVudeLayout::frame(target.visibleFrame, vudePreferences::placement(preferences),
                                               vudePreferences::anchor(preferences, target.name),
                                               vudePreferences::freeVertical(preferences),
                                               ZiboVudeLayout::verticalLength(int(drawers.size()), pinned, weather),
                                               ZiboVudeLayout::horizontalLength(titles, pinned, weather), scale);
    const QRect qtFrame = rounded(ScreenCoordinates::current().toQt(frame));
    if (panel_->geometry() != qtFrame) {
        panel_->setGeometry(qtFrame);
        panel_->update();
    }
    hold(qtFrame);
    if (lastPlacement_ != frame) {
        lastPlacement_ = frame;
        services_.bus.post(vudeNotifications::position, QVariant::fromValue(attachment()));
    }
}

QRectF ZiboVudeLocal::panelFrame() const {
    return ScreenCoordinates::current().upward(QRectF(panel_->geometry()));
}

QScreen* ZiboVudeLocal::panelScreen() const {
    if (!panel_) return nullptr;
    return screenAt(QRectF(panel_->geometry()).center());
}

VudeEdge ZiboVudeLocal::attachment() const {
    const ZiboVudePlacement placement = vudePreferences::placement(services_.preferences);
    const bool freeVertical = vudePreferences::freeVertical(services_.preferences);
    QScreen* screen = panelScreen();
    if (screen == nullptr) return dragRules::attachment(placement, freeVertical, std::nullopt, std::nullopt);
    return dragRules::attachment(placement, freeVertical, panelFrame(), visibleFrame(*screen));
}

void ZiboVudeLocal::resetPosition() {
    vudePreferences::placementKey.write(services_.preferences, placement::rawValue(ZiboVudePlacement::bottom));
    position();
}

void ZiboVudeLocal::beginDragging(QPointF mouse) {
    if (!panel_) return;
    dragStart_ = DragStart{ScreenCoordinates::current().upward(mouse), panelFrame()};
    services_.bus.post(vudeNotifications::dismiss);
}

void ZiboVudeLocal::drag(QPointF mouse) {
    if (!dragStart_ || !panel_) return;
    QScreen* screen = screenAt(mouse);
    if (screen == nullptr) screen = panelScreen();
    if (screen == nullptr) screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    if (screen == nullptr) return;
    const ScreenCoordinates coordinates = ScreenCoordinates::current();
    const QPointF origin =
        dragRules::draggedOrigin(dragStart_->frame.topLeft(), dragStart_->mouse, coordinates.upward(mouse),
                                 dragStart_->frame.size(), visibleFrame(*screen));
    const QRectF moved = coordinates.toQt(QRectF(origin, dragStart_->frame.size()));
    panel_->move(moved.topLeft().toPoint());
    hold(QRect(moved.topLeft().toPoint(), panel_->size()));
}

void ZiboVudeLocal::hold(const QRect& frame) {
    panel_->winId();
    services_.placement.hold(*panel_->windowHandle(), frame);
}

void ZiboVudeLocal::finishDragging() {
    if (!dragStart_ || !panel_) {
        dragStart_.reset();
        return;
    }
    QScreen* screen = panelScreen();
    if (screen == nullptr) screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    if (screen == nullptr) {
        dragStart_.reset();
        return;
    }
    auto& preferences = services_.preferences;
    const island::NotchScreen target = island::notchScreen(*screen, ScreenCoordinates::current());
    const dragRules::Drop drop =
        dragRules::drop(panelFrame(), target.visibleFrame, vudePreferences::placement(preferences),
                        vudePreferences::freeVertical(preferences));
    // The first change the file refuses ends the drop: the next would fail alike.
    const bool saved = vudePreferences::anchorKey(target.name)
                           .write(preferences, QJsonObject{{QStringLiteral("x"), drop.anchor.x()},
                                                           {QStringLiteral("y"), drop.anchor.y()}}) &&
                       vudePreferences::freeVerticalKey.write(preferences, drop.freeVertical) &&
                       island::MokuIslandPreferences::screen.write(preferences, target.name) &&
                       vudePreferences::placementKey.write(preferences, placement::rawValue(drop.placement));
    dragStart_.reset();
    position();
    // The vude goes back to where it is stored; without a word that looks like a refused drop.
    if (!saved)
        ui::tellOver(*panel_,
                     core::localized("Vude’nin yeni yeri kaydedilemedi, önceki yerine döndü. Diskte yer "
                                     "açıp ya da ayar klasörünün yazılabilir olduğunu denetleyip yeniden dene."));
}

void ZiboVudeLocal::positionSettings(QWidget* window) {
    if (!panel_ || window == nullptr) return;
    QScreen* screen = panelScreen();
    if (screen == nullptr) screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    if (screen == nullptr) return;
    const ScreenCoordinates coordinates = ScreenCoordinates::current();
    const QSizeF size = window->frameGeometry().size();
    const QPointF origin = dragRules::besideVude(attachment(), panelFrame(), size, visibleFrame(*screen));
    window->move(coordinates.toQt(QRectF(origin, size)).topLeft().toPoint());
    // The gap kept from the screen's edges is given up where the window needs the room.
    ui::fitOnScreen(*window, *screen, ui::WindowPlace::asPlaced);
}

QWidget* ZiboVudeLocal::makeWindow(const QString& title, QSize size) {
    auto* window = new QWidget;
    window->setWindowTitle(title);
    window->resize(size);
    if (const auto appearance = services_.appearance.appearance()) window->setPalette(ui::fusionPalette(*appearance));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    services_.windowControls.install(window, ZiboVudeWindowControls::Content::belowBar,
                                     ZiboVudeWindowControls::Title::shown);
    return window;
}

void ZiboVudeLocal::showChat() {
    if (!chatWindow_) {
        chatWindow_ = makeWindow(QStringLiteral("Zibo AI"), QSize(680, 480));
        chatWindow_->setObjectName(QStringLiteral("ZiboChatWindow"));
        auto* padded = new QWidget;
        // Small enough for what a 1024 by 768 screen at scale 2 leaves above the strip, so the typing field shows.
        padded->setMinimumSize(480, 240);
        auto* inner = new QVBoxLayout(padded);
        inner->setContentsMargins(20, 20, 20, 20);
        inner->addWidget(views_.chat());
        chatWindow_->layout()->addWidget(padded);
    }
    bringForward(chatWindow_);
    centre(chatWindow_);
}

void ZiboVudeLocal::showDrawerEditor() {
    if (!editorWindow_) {
        editorWindow_ = makeWindow(core::localized("Çekmeceleri düzenle"), QSize(860, 560));
        editorWindow_->setObjectName(QStringLiteral("ZiboDrawerEditorWindow"));
    }
    const QString wanted = services_.model.pocketDrawerID();
    const auto& drawers = services_.pocket.drawers();
    const bool known = std::any_of(drawers.begin(), drawers.end(), [&](const auto& d) { return d.id == wanted; });
    // A fresh library each time, opened on the current drawer; the window keeps its frame.
    auto* layout = static_cast<QVBoxLayout*>(editorWindow_->layout());
    const QRect frame = editorWindow_->geometry();
    const QString content = QStringLiteral("ZiboDrawerEditorContent");
    const QString frameName = QStringLiteral("ZiboDrawerEditorFrame");
    if (auto* old = editorWindow_->findChild<QWidget*>(frameName, Qt::FindDirectChildrenOnly)) delete old;
    QWidget* library = views_.library(known ? wanted : QStringLiteral("all"));
    library->setObjectName(content);
    // The sidebar and a list beside it, scrolled on a screen with less room (512 by 384 at scale 2).
    library->setMinimumSize(580, 360);
    QWidget* scrolled = ui::scrolledWhenCramped(library);
    scrolled->setObjectName(frameName);
    layout->addWidget(scrolled);
    editorWindow_->setGeometry(frame);
    bringForward(editorWindow_);
    centre(editorWindow_);
}

void ZiboVudeLocal::toggleSettings() {
    if (settingsToggle)
        settingsToggle();
    else if (settingsOpener)
        settingsOpener();
}

void ZiboVudeLocal::bringForward(QWidget* window) const {
    window->show();
    window->raise();
    window->activateWindow();
}

void ZiboVudeLocal::centre(QWidget* window) const {
    QScreen* screen = panelScreen();
    if (screen == nullptr) screen = island::MokuNotchIsland::targetScreen(services_.preferences);
    if (screen == nullptr) return;
    ui::fitOnScreen(*window, *screen, ui::WindowPlace::centred);
}

}  // namespace tavlo::vude::views
