#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "vude/views/VudeOwner.h"

class QScreen;

namespace tavlo::core {
class NotificationBus;
class Preferences;
class Scheduler;
}  // namespace tavlo::core
namespace tavlo::island {
class MokuIslandModel;
}
namespace tavlo::platform {
class CompositingWatch;
class WindowKeyboard;
class WindowPinning;
class WindowPlacement;
}  // namespace tavlo::platform
namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::vude {
class ZiboVudeAppearance;
class ZiboVudeApplications;
class ZiboWeather;
}  // namespace tavlo::vude

namespace tavlo::vude::views {

class VudePanel;
class ZiboVudeWindowControls;

struct VudeLocalServices {
    core::Preferences& preferences;
    core::Scheduler& scheduler;
    core::NotificationBus& bus;
    pocket::PocketStore& pocket;
    ZiboVudeApplications& applications;
    ZiboWeather& weather;
    ZiboVudeAppearance& appearance;
    island::MokuIslandModel& model;
    platform::WindowPinning& pinning;
    // Puts the strip back where a compositor moves it of its own accord.
    platform::WindowPlacement& placement;
    ZiboVudeWindowControls& windowControls;
    // Whether a compositing manager draws the desktop, so translucent corners show through.
    platform::CompositingWatch& compositing;
    // How the panel takes the keyboard it otherwise refuses.
    platform::WindowKeyboard& keyboard;
};

// What the vude's windows show; each call builds a new view.
struct VudeViews {
    std::function<QWidget*(VudeOwner& owner)> strip;
    std::function<QWidget*()> chat;
    // The drawer library opened on a drawer id, or "all".
    std::function<QWidget*(const QString& initialFolder)> library;
};

// The one owner of the vude: its floating panel with the strip, the panel's
// place by the vude's placement rules, the grip drag with its snap to an
// edge, the chat and drawer editor windows, and the settings window's place
// beside the vude. Every change of drawers, pinned applications, weather,
// screens or preferences comes to one deferred position(), which moves the
// panel only when its frame changed and announces a new frame with
// "ZiboVudePosition". Positions are Qt's logical pixels. Main thread.
class ZiboVudeLocal : public QObject, public VudeOwner {
    Q_OBJECT
public:
    // Defined by the shell, which knows the views.
    static ZiboVudeLocal& shared();
    ZiboVudeLocal(VudeLocalServices services, VudeViews views, QObject* parent = nullptr);
    ~ZiboVudeLocal() override;

    // Installed by the shell: opens or closes the settings window.
    std::function<void()> settingsToggle;
    // Used when no toggle is installed: the island controller's settings opener.
    std::function<void()> settingsOpener;
    // Installed by the shell: opens the settings window on its Widgets page, at the section of that object name.
    std::function<void(const QString& section)> widgetSettingsOpener;

    // Creates and places the panel on the first call; later calls only bring it to the front.
    void show();
    // `show()`, then asks the strip for `tab` ("ZiboVudeSelect").
    void present(const QVariant& tab);
    void resetPosition();
    // Places the settings window beside the vude, keeping its size.
    void positionSettings(QWidget* window);

    void showChat() override;
    void showDrawerEditor() override;
    void toggleSettings() override;
    VudeEdge attachment() const override;

    void beginDragging(QPointF mouse) override;
    void drag(QPointF mouse) override;
    void finishDragging() override;

    QWidget* panel() const;
    QWidget* chatWindow() const { return chatWindow_; }
    QWidget* editorWindow() const { return editorWindow_; }
    bool dragging() const { return dragStart_.has_value(); }

    // Places the panel now: the computed frame, announced when it changed.
    void position();

private:
    void positionSoon();
    void followDrawerStore();
    QRectF panelFrame() const;
    QScreen* panelScreen() const;
    // Keeps the panel at `frame`, just given to it, where a compositor would move it (sway).
    void hold(const QRect& frame);
    QWidget* makeWindow(const QString& title, QSize size);
    void centre(QWidget* window) const;
    void bringForward(QWidget* window) const;

    VudeLocalServices services_;
    VudeViews views_;
    QPointer<VudePanel> panel_;
    QPointer<QWidget> chatWindow_;
    QPointer<QWidget> editorWindow_;
    struct DragStart {
        QPointF mouse;
        QRectF frame;
    };
    std::optional<DragStart> dragStart_;
    std::optional<QRectF> lastPlacement_;
    bool positionPending_ = false;
};

}  // namespace tavlo::vude::views
