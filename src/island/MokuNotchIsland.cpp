#include "island/MokuNotchIsland.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "core/HalfSecondBeat.h"
#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/DrawerChooser.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuNotchPanel.h"
#include "island/MokuNowPlaying.h"
#include "island/NotchScreen.h"
#include "island/ZiboCharacter.h"
#include "platform/PointerWatch.h"
#include "pocket/PocketStore.h"
#include "ui/WindowFit.h"

namespace tavlo::island {

namespace {

const QString vudeSelect = QStringLiteral("ZiboVudeSelect");
const QString vudeToggleDay = QStringLiteral("ZiboVudeToggleDay");
const QString vudeTakeKeys = QStringLiteral("ZiboVudeTakeKeys");
const QString fileListFormat = QStringLiteral("text/uri-list");

std::chrono::milliseconds milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<qint64>(seconds * 1000));
}

bool isMusic(const std::optional<MokuNotchActivity>& activity) {
    return activity && std::holds_alternative<activity::Music>(*activity);
}

bool isTimerDone(const std::optional<MokuNotchActivity>& activity) {
    return activity && std::holds_alternative<activity::TimerDone>(*activity);
}

QRectF grown(const QRectF& rect, double dx, double dy) {
    return rect.adjusted(-dx, -dy, dx, dy);
}

}  // namespace

MokuNotchIsland::MokuNotchIsland(Services services, QObject* parent)
    : QObject(parent),
      services_(services),
      model_(services.preferences),
      dragChangeCount_(services.pointer.dragChangeCount()) {
    connect(&services_.preferences, &core::Preferences::changed, this, [this] { settings_.reset(); });
    if (qGuiApp == nullptr) return;
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        followScreen(screen);
        settings_.reset();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { settings_.reset(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { settings_.reset(); });
}

void MokuNotchIsland::followScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { settings_.reset(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { settings_.reset(); });
}

MokuNotchIsland::Settings MokuNotchIsland::settings() {
    if (settings_) return *settings_;
    const core::Preferences& stored = services_.preferences;
    const MokuIslandPreferences preferences(stored);
    settings_ = Settings{homeCards::isOn(MokuHomeCard::music, stored),
                         preferences.isOn(QString::fromLatin1(MokuIslandPreferences::clipboard)),
                         preferences.isOn(QString::fromLatin1(MokuIslandPreferences::charging)),
                         preferences.isOn(QString::fromLatin1(MokuIslandPreferences::events)),
                         homeCards::enabled(stored),
                         preferences.idleOpacityValue(),
                         geometryForTarget()};
    if (settings_->geometry) settings_->panelFrame = expectedPanelFrame(*settings_->geometry);
    return *settings_;
}

MokuNotchIsland::~MokuNotchIsland() {
    timer_.cancel();
    dueWork_.cancel();
    emphasisWork_.cancel();
    delete panel_.data();
}

double MokuNotchIsland::nowSeconds() const {
    return services_.clock.now().toMSecsSinceEpoch() / 1000.0;
}

double MokuNotchIsland::uptimeSeconds() const {
    return services_.clock.uptime().count() / 1000.0;
}

QScreen* MokuNotchIsland::targetScreen(const core::Preferences& preferences) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QString wanted = MokuIslandPreferences(preferences).screenName();
    if (!wanted.isEmpty())
        for (QScreen* screen : screens)
            if (screen->name() == wanted) return screen;
    if (!screens.isEmpty()) return screens.constFirst();
    return QGuiApplication::primaryScreen();
}

std::optional<MokuNotchGeometry> MokuNotchIsland::geometryForTarget() const {
    QScreen* screen = targetScreen(services_.preferences);
    if (screen == nullptr) return std::nullopt;
    const NotchScreen notch = notchScreen(*screen, ScreenCoordinates::current());
    const MokuIslandPreferences preferences(services_.preferences);
    return MokuNotchGeometry(notch, preferences.alignment(), preferences.freeAnchor(notch));
}

void MokuNotchIsland::show() {
    const std::optional<MokuNotchGeometry> geometry = geometryForTarget();
    if (!geometry) return;
    if (!panel_) panel_ = makeIslandPanel(makeView ? makeView() : nullptr);
    applyGeometry(*geometry);
    takePointer(false);
    panel_->hide();
    syncModules();
    services_.neighbours.surroundings.showVude();
    services_.neighbours.surroundings.syncChatHistory(false);
    update();
    if (shown_) return;
    shown_ = true;
    startUpdating();
    scheduleDueWork();
    platform::PointerWatch& pointer = services_.pointer;
    monitors_ = {connect(&pointer, &platform::PointerWatch::moved, this,
                         [this](QPointF position, bool dragging) { pointerMoved(position, dragging); }),
                 connect(&pointer, &platform::PointerWatch::released, this, [this] { fileDragEnded(); })};
    pointer.start();
}

void MokuNotchIsland::startUpdating() {
    // On the program's shared beat, which the character's resting bob waits for too.
    if (seen_ && !timer_.isActive())
        timer_ = core::HalfSecondBeat::of(services_.clock, services_.scheduler).every(this, [this] { update(); });
}

void MokuNotchIsland::setSeen(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (!shown_) return;
    if (!seen) {
        timer_.cancel();
        return;
    }
    update();
    startUpdating();
}

void MokuNotchIsland::dueTimesChanged() {
    if (shown_) services_.scheduler.nextTurn(this, [this] { scheduleDueWork(); });
}

void MokuNotchIsland::woke() {
    if (!shown_) return;
    dueWork_.cancel();
    dueAt_.reset();
    services_.scheduler.nextTurn(this, [this] { update(); });
}

void MokuNotchIsland::scheduleDueWork() {
    const IslandNeighbours& neighbours = services_.neighbours;
    const double now = nowSeconds();
    std::optional<double> due;
    const auto consider = [&due, now](std::optional<double> at) {
        if (at && *at > now && (!due || *at < *due)) due = at;
    };
    if (neighbours.focus.isActive()) consider(neighbours.focus.endsAt());
    if (const std::optional<double> deadline = neighbours.taskTimer.deadline())
        consider(*deadline + liveActivity::timerDoneLinger);
    if (due == dueAt_ && dueWork_.isActive()) return;
    dueWork_.cancel();
    dueAt_ = due;
    if (!due) return;
    // Rounded up, so that the update it runs finds the time reached.
    const auto delay = std::chrono::milliseconds(static_cast<qint64>(std::ceil((*due - now) * 1000)));
    dueWork_ = services_.scheduler.singleShot(delay, this, [this] { update(); });
}

void MokuNotchIsland::hide() {
    shown_ = false;
    timer_.cancel();
    dueWork_.cancel();
    dueAt_.reset();
    for (const QMetaObject::Connection& monitor : std::as_const(monitors_)) disconnect(monitor);
    monitors_.clear();
    services_.pointer.stop();
    services_.nowPlaying.stop();
    services_.clipboard.stop();
    model_.setOpen(false);
    model_.setHovering(false);
    if (panel_) panel_->hide();
}

void MokuNotchIsland::postVude(const QString& name, const QVariant& object) {
    services_.neighbours.surroundings.showVude();
    services_.bus.post(name, object);
}

void MokuNotchIsland::open(std::optional<MokuIslandTab> tab, DayPopoverKeys keys) {
    postVude(vudeSelect, QVariant::fromValue(tab.value_or(model_.tab())));
    if (keys == DayPopoverKeys::kept) services_.bus.post(vudeTakeKeys);
}

void MokuNotchIsland::toggle(DayPopoverKeys keys) {
    // A key press has the popover take the keyboard and give it back to the window that had it; the program's front
    // door has it take the keyboard and keep it.
    postVude(vudeToggleDay, keys == DayPopoverKeys::taken ? QVariant(true) : QVariant());
    if (keys == DayPopoverKeys::kept) services_.bus.post(vudeTakeKeys);
}

void MokuNotchIsland::showFocusPanel(bool show) {
    model_.setFocusPanel(show);
    if (show) postVude(vudeSelect, QVariant::fromValue(MokuIslandTab::home));
}

void MokuNotchIsland::select(MokuIslandTab tab) {
    if (tab != MokuIslandTab::ai) services_.neighbours.surroundings.endScreenGlow();
    model_.setTab(tab);
}

void MokuNotchIsland::react(ZiboExpression expression, double seconds) {
    reactionUntil_ = uptimeSeconds() + seconds;
    model_.setExpression(expression);
}

void MokuNotchIsland::emphasize(double seconds) {
    emphasisWork_.cancel();
    model_.setEmphasized(true);
    emphasisWork_ =
        services_.scheduler.singleShot(milliseconds(seconds), this, [this] { model_.setEmphasized(false); });
}

void MokuNotchIsland::showToast(const QString& text) {
    model_.setToast(text);
    services_.scheduler.singleShot(toastDuration, this, [this, text] {
        if (model_.toast() == text) model_.setToast(std::nullopt);
    });
}

void MokuNotchIsland::choose(bool applications, const QString& drawerID) {
    auto* chooser = new DrawerChooser(applications);
    QPointer<MokuNotchIsland> island(this);
    connect(chooser, &QDialog::finished, chooser, [island, chooser, drawerID](int result) {
        if (island && result == QDialog::Accepted && !chooser->chosenUrls().isEmpty())
            island->addChosen(chooser->chosenUrls(), drawerID);
    });
    if (QScreen* screen = targetScreen(services_.preferences))
        ui::fitOnScreen(*chooser, *screen, ui::WindowPlace::centred);
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
}

void MokuNotchIsland::addChosen(const QList<QUrl>& urls, const QString& drawerID) {
    const int added = services_.pocket.add(urls, drawerID);
    react(ZiboExpression::happy, 1.6);
    postVude(vudeSelect, QVariant::fromValue(MokuIslandTab::pocket));
    showToast(added < 1 ? core::localized("Bunlar zaten Çekmece’de")
                        : core::localized("%1 öğe Çekmece’ye eklendi").arg(added));
}

bool MokuNotchIsland::isVisible() const {
    return panel_ && panel_->isVisible();
}

bool MokuNotchIsland::owns(const QWidget* window) const {
    return window != nullptr && window == panel_.data();
}

void MokuNotchIsland::clearFinishedTimer() {
    if (clearingTimer_) return;
    clearingTimer_ = true;
    services_.scheduler.nextTurn(this, [this] {
        services_.neighbours.taskTimer.clear();
        clearingTimer_ = false;
    });
}

void MokuNotchIsland::update() {
    const IslandNeighbours& neighbours = services_.neighbours;
    syncModules();
    const double now = nowSeconds();
    neighbours.focus.tick(now);

    if (neighbours.focus.hasResult()) {
        if (!shownFocusResult_) {
            shownFocusResult_ = true;
            react(ZiboExpression::happy, 3);
            showFocusPanel(true);
        }
    } else {
        shownFocusResult_ = false;
    }

    if (liveActivity::timerExpired(neighbours.taskTimer.deadline(), now)) clearFinishedTimer();
    const std::optional<double> deadline = neighbours.taskTimer.deadline();
    memory_.noteTimerDeadline(deadline, now);

    const int count = neighbours.readings.notificationCount();
    if (model_.notificationCount() < count) {
        if (neighbours.focus.holdsNotifications()) {
            neighbours.focus.holdNotification();
        } else {
            react(ZiboExpression::happy, 1.6);
            emphasize(4);
        }
    }
    model_.setNotificationCount(count);

    const std::optional<BatterySnapshot> battery = neighbours.readings.battery();
    if (memory_.noteBattery(battery, now)) react(ZiboExpression::happy, 2);
    model_.setBattery(battery);

    const Settings switches = settings();
    liveActivity::Inputs inputs;
    inputs.meetingActive = neighbours.meeting.isActive();
    inputs.meetingSeconds = neighbours.meeting.elapsed();
    inputs.meetingRecording = neighbours.meeting.recording();
    inputs.timerDeadline = deadline;
    inputs.timerTotal = memory_.timerTotal();
    inputs.chargingPercent = memory_.chargingPercent(now, switches.charging);
    if (switches.events) inputs.nextEvent = liveActivity::nextEvent(neighbours.readings.calendar(), now);
    const std::optional<MokuTrack>& track = services_.nowPlaying.track();
    inputs.musicPlaying = track && track->playing;
    inputs.notificationCount = count;
    inputs.now = now;
    std::optional<MokuNotchActivity> activity = liveActivity::resolve(inputs);
    if (neighbours.focus.isActive())
        activity = activity::Focus{neighbours.focus.remaining(now), neighbours.focus.totalSeconds()};

    if (activity != model_.activity()) {
        if (activity && !isMusic(activity)) emphasize(4);
        if (isTimerDone(activity)) {
            reactionUntil_ = uptimeSeconds() + 3;
            model_.setExpression(ZiboExpression::surprised);
        }
        model_.setActivity(activity);
    }

    if (uptimeSeconds() >= reactionUntil_) {
        if (ZiboCharacter::motionEnabled(model_.reduceMotion(), services_.preferences)) {
            const ZiboExpression wanted = neighbours.live.speaking() ? ZiboExpression::talk
                                          : model_.hovering()        ? ZiboExpression::happy
                                                                     : ZiboExpression::neutral;
            model_.setExpression(wanted);
        } else {
            model_.setExpression(ZiboExpression::neutral);
        }
    }
    if (shown_) scheduleDueWork();
}

void MokuNotchIsland::syncModules() {
    const Settings switches = settings();
    MokuNowPlaying& nowPlaying = services_.nowPlaying;
    if (nowPlaying.isRunning() && !switches.music) nowPlaying.stop();
    if (!nowPlaying.isRunning() && switches.music) nowPlaying.start();

    MokuClipboardHistory& history = services_.clipboard;
    if (history.isRunning() && !switches.clipboard) history.stop();
    if (!history.isRunning() && switches.clipboard) history.start();
    model_.setClipboardEnabled(switches.clipboard);
    if (!switches.clipboard && model_.tab() == MokuIslandTab::clipboard) model_.setTab(MokuIslandTab::home);
    model_.setMusicEnabled(switches.music);

    model_.setHomeCards(switches.cards);
    if (switches.cards.contains(MokuHomeCard::weather)) services_.neighbours.surroundings.refreshWeatherIfNeeded();
    model_.setIdleOpacity(switches.idleOpacity);

    const std::optional<MokuNotchGeometry>& geometry = switches.geometry;
    if (!geometry) return;
    if (geometry_ != geometry) {
        applyGeometry(*geometry);
        return;
    }
    if (panel_ && ScreenCoordinates::current().upward(QRectF(panel_->geometry())) != switches.panelFrame)
        placePanel(switches.panelFrame);
}

void MokuNotchIsland::applyGeometry(const MokuNotchGeometry& geometry) {
    geometry_ = geometry;
    model_.setHasNotch(geometry.hasNotch());
    model_.setNotchWidth(geometry.notchWidth());
    model_.setNotchHeight(geometry.notchHeight());
    model_.setTopInset(geometry.topInset());
    model_.setAlignment(geometry.requestedAlignment());
    const QRectF frame = expectedPanelFrame(geometry);
    model_.setFreePanelFrame(frame);
    model_.setFreeGeometry(geometry.isFree() ? std::optional<MokuNotchGeometry>(geometry) : std::nullopt);
    if (panel_) placePanel(frame);
}

void MokuNotchIsland::placePanel(const QRectF& upwardFrame) {
    panel_->setGeometry(ScreenCoordinates::current().toQt(upwardFrame).toRect());
}

QRectF MokuNotchIsland::expectedPanelFrame(const MokuNotchGeometry& geometry) const {
    const double maxWidth = homeCards::maxHomeWidth;
    if (geometry.isFree()) {
        QList<double> openHeights;
        for (MokuIslandTab tab : tabs::allCases()) openHeights.append(tabs::height(tab));
        return geometry.panelFrame({maxWidth, MokuIslandModel::maxOpenHeight()}, openHeights);
    }
    const bool centredNotch = geometry.requestedAlignment() == MokuIslandAlignment::center && geometry.notch();
    const double extra = centredNotch ? geometry.notchHeight() : 32;
    return geometry.panelFrame({maxWidth, MokuIslandModel::maxOpenHeight() + extra}, {});
}

void MokuNotchIsland::pointerMoved(QPointF qtPosition, bool dragging) {
    if (!panel_ || !geometry_) return;
    const QPointF location = ScreenCoordinates::current().upward(qtPosition);
    const MokuIslandPreferences preferences(services_.preferences);
    if (dragging && preferences.isOn(QString::fromLatin1(MokuIslandPreferences::autoShelf))) {
        const platform::PointerWatch& pointer = services_.pointer;
        const QRectF zone = grown(geometry_->islandRect(model_.closedSize()), 140, 90);
        if (!fileDragActive_ && pointer.dragChangeCount() != dragChangeCount_ &&
            pointer.dragFormats().contains(fileListFormat) && zone.contains(location)) {
            fileDragActive_ = true;
            dragChangeCount_ = pointer.dragChangeCount();
            takePointer(true);
            open(MokuIslandTab::shelf);
        }
    }
    const bool inside = grown(geometry_->islandRect(model_.hoverSize()), 4, 4).contains(location);
    takePointer(inside || fileDragActive_);
    model_.setHovering(inside);
}

void MokuNotchIsland::takePointer(bool wholePanel) {
    if (wholePanel) {
        panel_->setInputRegion(std::nullopt);
        return;
    }
    const QRectF island = ScreenCoordinates::current().toQt(grown(geometry_->islandRect(model_.hoverSize()), 4, 4));
    panel_->setInputRegion(QRegion(island.translated(-QPointF(panel_->pos())).toAlignedRect()));
}

void MokuNotchIsland::fileDragEnded() {
    dragChangeCount_ = services_.pointer.dragChangeCount();
    fileDragActive_ = false;
}

void MokuNotchIsland::islandDragChanged() {
    if (!panel_ || !geometry_ || !geometry_->isFree() || model_.open()) return;
    const QPoint mouse = QCursor::pos();
    if (!drag_) drag_ = Drag{mouse, panel_->pos()};
    panel_->move(drag_->panelOrigin + (mouse - drag_->mouse));
}

void MokuNotchIsland::islandDragEnded() {
    if (!drag_ || !geometry_) return;
    const QPoint mouse = QCursor::pos();
    const QPoint travel = mouse - drag_->mouse;
    drag_.reset();
    QScreen* target = targetScreen(services_.preferences);
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (screen == nullptr) screen = target;
    if (screen == nullptr) return;
    if (screen != target) MokuIslandPreferences::screen.write(services_.preferences, screen->name());
    // The free anchor is the island's top centre in upward coordinates.
    const QPointF anchor = geometry_->resolvedFreeAnchor() + QPointF(travel.x(), -travel.y());
    MokuIslandPreferences::saveFreeAnchor(services_.preferences, anchor,
                                          notchScreen(*screen, ScreenCoordinates::current()));
    if (const std::optional<MokuNotchGeometry> geometry = geometryForTarget()) applyGeometry(*geometry);
}

}  // namespace tavlo::island
