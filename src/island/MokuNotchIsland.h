#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <chrono>
#include <functional>
#include <optional>

#include "core/Clock.h"
#include "core/HalfSecondBeat.h"
#include "island/DayPopoverKeys.h"
#include "island/IslandNeighbours.h"
#include "island/LiveActivity.h"
#include "island/MokuIslandModel.h"
#include "island/MokuNotchGeometry.h"
#include "island/MokuNotchPanel.h"

class QScreen;

namespace tavlo::core {
class NotificationBus;
class Preferences;
}  // namespace tavlo::core
namespace tavlo::platform {
class PointerWatch;
}
namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::island {

class MokuClipboardHistory;
class MokuNotchPanel;
class MokuNowPlaying;

// The island's controller: every half second it gathers the live state of
// the other subsystems into the one model, picks the activity to show, reacts
// to changes with a short expression and emphasis, and keeps placement,
// modules and home cards in step with the preferences. Every request to open
// a surface goes to the vude strip as a notification. Main thread only.
class MokuNotchIsland : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds updateInterval = core::HalfSecondBeat::interval;
    static constexpr std::chrono::milliseconds toastDuration{1800};

    struct Services {
        core::Preferences& preferences;
        core::Clock& clock;
        core::Scheduler& scheduler;
        core::NotificationBus& bus;
        IslandNeighbours neighbours;
        MokuNowPlaying& nowPlaying;
        MokuClipboardHistory& clipboard;
        platform::PointerWatch& pointer;
        pocket::PocketStore& pocket;
    };

    // Over the shared services and the placeholders of the neighbours not built yet.
    static MokuNotchIsland& shared();

    explicit MokuNotchIsland(Services services, QObject* parent = nullptr);
    ~MokuNotchIsland() override;

    // Opens the settings window; installed by the drawer controller, never called by the island.
    std::function<void()> openSettings;
    // Builds the pill view the panel hosts; installed by the shell, since the
    // surface views are built over the island. Without it the panel hosts an
    // empty view.
    std::function<QWidget*()> makeView;

    MokuIslandModel& model() { return model_; }
    const MokuIslandModel& model() const { return model_; }
    MokuNotchPanel* panel() const { return panel_; }
    const std::optional<MokuNotchGeometry>& geometry() const { return geometry_; }
    bool isShown() const { return shown_; }
    bool isUpdating() const { return timer_.isActive(); }

    // Places the island, starts the update loop and the pointer watch, shows
    // the vude; the update loop and watch are installed once per shown period.
    void show();
    // Stops the update loop, the pointer watch, now playing and the
    // clipboard history; the panel and the vude strip stay.
    void hide();
    // Whether anybody can see what the model shows. Unseen, the update loop
    // rests; seen again, the model is brought up to date at once.
    void setSeen(bool seen);
    // The focus session or the task timer may have a new end: the due time
    // of the work that must not wait for the update is taken again.
    void dueTimesChanged();
    // The machine woke: timers did not count the time asleep, so what fell due meanwhile is done now and the rest
    // is scheduled again from the time as it is.
    void woke();
    // Brings the vude forward and asks it for `tab` (the model's tab by default), its popover taking the keys as
    // `keys` says.
    void open(std::optional<MokuIslandTab> tab = std::nullopt, DayPopoverKeys keys = DayPopoverKeys::leftWhereTheyAre);
    // Brings the vude forward and opens or closes its day popover.
    void toggle(DayPopoverKeys keys);
    void showFocusPanel(bool show);
    void select(MokuIslandTab tab);
    void react(ZiboExpression expression, double seconds = 1.6);
    void emphasize(double seconds);
    // A short message on the island pill, cleared 1.8 s later unless replaced.
    void showToast(const QString& text);
    // Opens a free-standing chooser of files and folders, or of applications,
    // whose choice goes to the drawer `drawerID`.
    void choose(bool applications, const QString& drawerID);
    // What a closed chooser does with its choice: adds it to the drawer, opens
    // the vude's drawers, and says how many items were new.
    void addChosen(const QList<QUrl>& urls, const QString& drawerID);
    bool isVisible() const;
    bool owns(const QWidget* window) const;

    // The screen named by "mokuIslandScreen", else the first screen, else the primary one.
    static QScreen* targetScreen(const core::Preferences& preferences);

    // One pass of the half-second update.
    void update();

    // A drag of the free-standing, closed island: the panel follows the mouse
    // from where the drag began.
    void islandDragChanged();
    // Keeps where the drag left the island as the free position on the screen
    // under the mouse (remembered as the island's screen when it is another)
    // and places the island there.
    void islandDragEnded();

private:
    // What the update takes from the preferences and the screens. It is read
    // again only after one of them announced a change, so a tick with nothing
    // changed reads neither.
    struct Settings {
        bool music = true;
        bool clipboard = true;
        bool charging = true;
        bool events = true;
        QList<MokuHomeCard> cards{};
        double idleOpacity = 1;
        std::optional<MokuNotchGeometry> geometry{};
        // The panel's frame for `geometry`, in upward coordinates.
        QRectF panelFrame{};
    };
    Settings settings();
    void followScreen(QScreen* screen);
    void syncModules();
    void applyGeometry(const MokuNotchGeometry& geometry);
    QRectF expectedPanelFrame(const MokuNotchGeometry& geometry) const;
    std::optional<MokuNotchGeometry> geometryForTarget() const;
    void placePanel(const QRectF& upwardFrame);
    void clearFinishedTimer();
    void startUpdating();
    // Schedules the next moment a focus session ends or a finished task
    // timer is to be cleared, when that lies ahead.
    void scheduleDueWork();
    void postVude(const QString& name, const QVariant& object = {});
    void pointerMoved(QPointF qtPosition, bool dragging);
    void fileDragEnded();
    // The whole panel takes the pointer, or only the island, so that around
    // it clicks reach the windows below.
    void takePointer(bool wholePanel);
    double nowSeconds() const;
    double uptimeSeconds() const;

    Services services_;
    MokuIslandModel model_;
    QPointer<MokuNotchPanel> panel_;
    core::TimerHandle timer_;
    bool shown_ = false;
    bool seen_ = true;
    core::TimerHandle dueWork_;
    std::optional<double> dueAt_;
    QList<QMetaObject::Connection> monitors_;
    double reactionUntil_ = 0;
    liveActivity::Memory memory_;
    bool shownFocusResult_ = false;
    qint64 dragChangeCount_;
    bool fileDragActive_ = false;
    std::optional<MokuNotchGeometry> geometry_;
    std::optional<Settings> settings_;
    bool clearingTimer_ = false;
    struct Drag {
        QPoint mouse;
        QPoint panelOrigin;
    };
    std::optional<Drag> drag_;
    core::TimerHandle emphasisWork_;
};

}  // namespace tavlo::island
