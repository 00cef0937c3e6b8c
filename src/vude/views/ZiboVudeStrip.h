#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "surfaces/SurfaceEnvironment.h"
#include "ui/DrawnParts.h"
#include "vude/views/StripLayout.h"
#include "vude/views/VudeEdge.h"
#include "vude/views/ZiboVudeDestination.h"

class QPainter;

namespace tavlo::core {
class NotificationBus;
class Preferences;
struct Notification;
}  // namespace tavlo::core
namespace tavlo::island {
class MokuIslandModel;
}
namespace tavlo::platform {
class CompositingWatch;
class DesktopWindows;
class EscapeKey;
class PointerWatch;
}  // namespace tavlo::platform
namespace tavlo::pocket {
class PocketStore;
}
namespace tavlo::surfaces {
class ZiboFace;
}
namespace tavlo::vude {
class ZiboVudeAppearance;
class ZiboVudeApplications;
class ZiboWeather;
}  // namespace tavlo::vude

namespace tavlo::vude::views {

class VudeOwner;
class VudePopover;
class VudePopoverContent;

struct VudeStripServices {
    core::Preferences& preferences;
    core::NotificationBus& bus;
    pocket::PocketStore& pocket;
    ZiboVudeApplications& applications;
    ZiboWeather& weather;
    const ZiboVudeAppearance& appearance;
    island::MokuIslandModel& model;
    // The character's face draws and moves with these.
    surfaces::SurfaceEnvironment face;
    platform::PointerWatch& pointer;
    platform::EscapeKey& escape;
    // Without a compositing manager the popovers are cut to their outline.
    platform::CompositingWatch& compositing;
    VudePopoverContent& content;
    // Where the keyboard was before the hot key's popover took it, and its way back there.
    platform::DesktopWindows& windows;
};

// The vude's visible surface, painted in one pass: the grip, the face, one
// button per drawer, the pinned applications, the widgets, meeting,
// notifications and settings buttons and the temperature, in a row or, at
// the left or right edge and as a free column, in a column. It is laid out at
// its unscaled size and drawn scaled. One destination at a time: opening a
// popover closes the one before. The vude notifications steer it.
// Its buttons are parts the keyboard reaches once its window has the focus
// (the vude's panel refuses it, so a click keeps the keyboard where it was):
// Tab and the arrows go from button to button, Return, Enter or Space does
// what a click does. The keyboard comes to them from an open popover by F6 or
// Ctrl+Tab, onto the popover's button, and goes back into the popover the same
// way; Escape closes what is open and hands the keyboard back to the window the
// popover took it from. Main thread.
class ZiboVudeStrip : public QWidget, public ui::DrawnParts {
    Q_OBJECT
public:
    ZiboVudeStrip(VudeStripServices services, VudeOwner& owner, QWidget* parent = nullptr);
    ~ZiboVudeStrip() override;

    const std::optional<ZiboVudeDestination>& destination() const { return destination_; }
    void setDestination(const std::optional<ZiboVudeDestination>& destination);
    VudeEdge attachmentEdge() const { return attachmentEdge_; }
    // The face, settings, meeting, notification and empty-drawer buttons act through here.
    void show(const ZiboVudeDestination& destination);

    bool vertical() const;
    double scale() const;
    // The on-screen size, already scaled.
    QSizeF vudeSize() const;
    stripLayout::Geometry geometryNow() const;
    // Where a control stands on screen (scaled, scrolled), in the strip's coordinates; empty when absent.
    QRectF controlRect(stripLayout::Control control, int index = 0) const;
    // The popover shown now, if any.
    VudePopover* popover() const;
    // Puts the keyboard on the strip's buttons, on the open popover's button, keeping the popover's way back to
    // the window it took the keyboard from; else on the button it was on.
    void takeKeyboard();

    QAccessible::Role wholeRole() const override { return QAccessible::ToolBar; }
    int partCount() const override;
    QString partName(int part) const override;
    QAccessible::Role partRole(int) const override { return QAccessible::Button; }
    QRect partRect(int part) const override;
    int focusedPart() const override { return focusedPart_; }
    void pressPart(int part) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Ink;
    struct Hit {
        stripLayout::Control control;
        int index;
    };
    std::optional<Hit> hitAt(QPointF position) const;
    void relayout();
    void observe();
    void select(const core::Notification& notification);
    void click(const Hit& hit);
    void updatePopover();
    QWidget* surfacePanel(island::MokuIslandTab tab, QWidget* view, QSize size);
    // A rectangle of the strip's own in global coordinates.
    QRect onScreen(const QRectF& local) const;
    QString drawerTitle(const QString& id) const;
    QString toolTipFor(const Hit& hit) const;
    double sectionScroll(stripLayout::Control control) const;
    // Paints the body and the controls that stand in `due`, in the strip's coordinates.
    void paintStrip(QPainter& painter, const QRect& due) const;
    // The picture of what lies under the face, which each of its frames shows
    // through, at the painted device's pixel ratio; null where the picture
    // cannot stand for the painting (a ratio between whole pixels, or a
    // control under the face that changes by itself).
    const QPixmap* stillUnderFace(qreal ratio);
    void paintControl(QPainter& painter, const stripLayout::Slot& slot, const QRectF& rect, const Ink& ink) const;
    void paintDrawerControl(QPainter& painter, const stripLayout::Slot& slot, const QRectF& rect, const Ink& ink) const;
    void paintApplication(QPainter& painter, int index, const QRectF& rect, const Ink& ink) const;
    std::optional<QString> drawerIdAt(QPointF position) const;
    // The buttons the keyboard goes through, in the strip's order.
    QList<Hit> buttons() const;
    // Puts the keyboard on `part`, scrolled into its section's view.
    void focusPart(int part);
    // The ring round the button the keyboard is on, in the unscaled coordinates the strip paints in.
    void paintFocusedPart(QPainter& painter, const QPalette& palette) const;
    // The part of the button whose popover or window is open now; -1 when none is.
    int destinationPart() const;
    // Has the popover open now take the keyboard; `wayBack` gives it back to the window that had it.
    void handPopoverTheKeys(bool wayBack);
    bool keyboardWentToAnotherProgram() const;

    VudeStripServices services_;
    VudeOwner& owner_;
    surfaces::ZiboFace* face_;
    QPointer<VudePopover> popover_;
    // The widgets view, built at the first opening and kept in the popover for every later one.
    QPointer<QWidget> widgets_;
    std::optional<ZiboVudeDestination> destination_;
    // The destination the popover shows now, so a repeat does not rebuild it.
    std::optional<ZiboVudeDestination> shown_;
    VudeEdge attachmentEdge_ = VudeEdge::bottom;
    stripLayout::Geometry geometry_;
    std::optional<Hit> pressed_;
    // The button the keyboard is on, ringed while the strip has the focus; none until Tab or an arrow comes.
    int focusedPart_ = -1;
    // Where the keyboard goes as it leaves the strip by Escape: the window a popover took it from.
    std::function<void()> giveKeyboardBack_;
    bool gripDragging_ = false;
    double drawerScroll_ = 0;
    double applicationScroll_ = 0;
    // Made again after a change of layout, scale or scheme, and for another pixel ratio.
    QPixmap stillUnderFace_;
};

}  // namespace tavlo::vude::views
