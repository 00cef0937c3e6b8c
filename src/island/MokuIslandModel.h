#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandAlignment.h"
#include "island/MokuIslandSizes.h"
#include "island/MokuIslandTab.h"
#include "island/MokuNotchActivity.h"
#include "island/MokuNotchGeometry.h"
#include "island/ZiboExpression.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::island {

using capabilities::BatterySnapshot;

// The island's one observable state: the live activity and ambient values the
// controller gathers, the placement worked out from the screen, and
// interaction state. Main thread only. Each published field has a getter, a
// setter and a <field>Changed signal that fires only on a real change.
class MokuIslandModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    Q_PROPERTY(std::optional<QString> pocketDropTarget READ pocketDropTarget WRITE setPocketDropTarget NOTIFY
                   pocketDropTargetChanged)
    Q_PROPERTY(bool focusPanel READ focusPanel WRITE setFocusPanel NOTIFY focusPanelChanged)
    Q_PROPERTY(QList<MokuHomeCard> homeCards READ homeCards WRITE setHomeCards NOTIFY homeCardsChanged)
    Q_PROPERTY(MokuIslandTab tab READ tab WRITE setTab NOTIFY tabChanged)
    // `activity` is published through activityChanged alone: Qt's meta types
    // cannot hold a std::variant, whose ordering operators fail to compile.
    Q_PROPERTY(int notificationCount READ notificationCount WRITE setNotificationCount NOTIFY notificationCountChanged)
    Q_PROPERTY(ZiboExpression expression READ expression WRITE setExpression NOTIFY expressionChanged)
    Q_PROPERTY(bool dropTargeted READ dropTargeted WRITE setDropTargeted NOTIFY dropTargetedChanged)
    Q_PROPERTY(std::optional<QString> toast READ toast WRITE setToast NOTIFY toastChanged)
    Q_PROPERTY(bool hasNotch READ hasNotch WRITE setHasNotch NOTIFY hasNotchChanged)
    Q_PROPERTY(double notchWidth READ notchWidth WRITE setNotchWidth NOTIFY notchWidthChanged)
    Q_PROPERTY(double notchHeight READ notchHeight WRITE setNotchHeight NOTIFY notchHeightChanged)
    Q_PROPERTY(double topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString pocketDrawerID READ pocketDrawerID WRITE setPocketDrawerID NOTIFY pocketDrawerIDChanged)
    Q_PROPERTY(std::optional<BatterySnapshot> battery READ battery WRITE setBattery NOTIFY batteryChanged)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)
    Q_PROPERTY(MokuIslandAlignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(std::optional<MokuNotchGeometry> freeGeometry READ freeGeometry WRITE setFreeGeometry NOTIFY
                   freeGeometryChanged)
    Q_PROPERTY(double idleOpacity READ idleOpacity WRITE setIdleOpacity NOTIFY idleOpacityChanged)
    Q_PROPERTY(bool emphasized READ emphasized WRITE setEmphasized NOTIFY emphasizedChanged)
    Q_PROPERTY(bool clipboardEnabled READ clipboardEnabled WRITE setClipboardEnabled NOTIFY clipboardEnabledChanged)
    Q_PROPERTY(bool musicEnabled READ musicEnabled WRITE setMusicEnabled NOTIFY musicEnabledChanged)

public:
    // The tallest open surface, the AI chat's.
    static double maxOpenHeight();

    // The home cards are read from `preferences` now; everything else starts at
    // the values of a notched screen with nothing going on.
    explicit MokuIslandModel(const core::Preferences& preferences, QObject* parent = nullptr);

    QSizeF closedSize() const;
    // The closed size grown while the pointer or a drag is over the island.
    QSizeF hoverSize() const;
    QSizeF size() const;
    double restingOpacity() const;
    // Where an island of `size` sits inside the free panel, from the panel's
    // top-left corner; none unless the placement is free.
    std::optional<QPointF> freeOffset(QSizeF size) const;

    // The island is open; nothing opens it, since every open request goes to the vude strip.
    bool open() const { return open_; }
    void setOpen(bool value);
    // The pointer is over the island.
    bool hovering() const { return hovering_; }
    void setHovering(bool value);
    // Drawer id of the drawer chip under a file drag.
    const std::optional<QString>& pocketDropTarget() const { return pocketDropTarget_; }
    void setPocketDropTarget(const std::optional<QString>& value);
    // The home surface shows the focus card instead of the home cards.
    bool focusPanel() const { return focusPanel_; }
    void setFocusPanel(bool value);
    // Cards of the home surface, in case order.
    const QList<MokuHomeCard>& homeCards() const { return homeCards_; }
    void setHomeCards(const QList<MokuHomeCard>& value);
    // Screen frame of each drawer chip, by drawer id.
    const QMap<QString, QRectF>& pocketChipFrames() const { return pocketChipFrames_; }
    void setPocketChipFrames(const QMap<QString, QRectF>& value);
    // The selected surface.
    MokuIslandTab tab() const { return tab_; }
    void setTab(MokuIslandTab value);
    // The one live activity.
    const std::optional<MokuNotchActivity>& activity() const { return activity_; }
    void setActivity(const std::optional<MokuNotchActivity>& value);
    int notificationCount() const { return notificationCount_; }
    void setNotificationCount(int value);
    // The character's face.
    ZiboExpression expression() const { return expression_; }
    void setExpression(ZiboExpression value);
    // A file drag is over the island.
    bool dropTargeted() const { return dropTargeted_; }
    void setDropTargeted(bool value);
    // A short message shown on the island.
    const std::optional<QString>& toast() const { return toast_; }
    void setToast(const std::optional<QString>& value);
    // The island sits in a camera notch.
    bool hasNotch() const { return hasNotch_; }
    void setHasNotch(bool value);
    // 0 without a notch.
    double notchWidth() const { return notchWidth_; }
    void setNotchWidth(double value);
    // 32 without a notch.
    double notchHeight() const { return notchHeight_; }
    void setNotchHeight(double value);
    // Distance of the island's top edge below the screen's top edge.
    double topInset() const { return topInset_; }
    void setTopInset(double value);
    // Mirrors the desktop's reduce-motion setting; animations are skipped while it holds.
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool value);
    // The drawer the drawer surface shows.
    const QString& pocketDrawerID() const { return pocketDrawerID_; }
    void setPocketDrawerID(const QString& value);
    // None on a machine without a battery.
    const std::optional<BatterySnapshot>& battery() const { return battery_; }
    void setBattery(const std::optional<BatterySnapshot>& value);
    // The island is pinned open.
    bool pinned() const { return pinned_; }
    void setPinned(bool value);
    MokuIslandAlignment alignment() const { return alignment_; }
    void setAlignment(MokuIslandAlignment value);
    // The current geometry while the alignment is free.
    const std::optional<MokuNotchGeometry>& freeGeometry() const { return freeGeometry_; }
    void setFreeGeometry(const std::optional<MokuNotchGeometry>& value);
    // The island panel's frame, in upward screen coordinates.
    const QRectF& freePanelFrame() const { return freePanelFrame_; }
    void setFreePanelFrame(const QRectF& value);
    // Opacity of the resting island, already clamped to 0.25...1.
    double idleOpacity() const { return idleOpacity_; }
    void setIdleOpacity(double value);
    // Briefly set after a new activity or notification.
    bool emphasized() const { return emphasized_; }
    void setEmphasized(bool value);
    // The clipboard-history module is switched on.
    bool clipboardEnabled() const { return clipboardEnabled_; }
    void setClipboardEnabled(bool value);
    // The now-playing module is switched on.
    bool musicEnabled() const { return musicEnabled_; }
    void setMusicEnabled(bool value);

signals:
    void openChanged();
    void hoveringChanged();
    void pocketDropTargetChanged();
    void focusPanelChanged();
    void homeCardsChanged();
    void tabChanged();
    void activityChanged();
    void notificationCountChanged();
    void expressionChanged();
    void dropTargetedChanged();
    void toastChanged();
    void hasNotchChanged();
    void notchWidthChanged();
    void notchHeightChanged();
    void topInsetChanged();
    void reduceMotionChanged();
    void pocketDrawerIDChanged();
    void batteryChanged();
    void pinnedChanged();
    void alignmentChanged();
    void freeGeometryChanged();
    void idleOpacityChanged();
    void emphasizedChanged();
    void clipboardEnabledChanged();
    void musicEnabledChanged();

private:
    bool open_ = false;
    bool hovering_ = false;
    std::optional<QString> pocketDropTarget_;
    bool focusPanel_ = false;
    QList<MokuHomeCard> homeCards_;
    QMap<QString, QRectF> pocketChipFrames_;
    MokuIslandTab tab_ = MokuIslandTab::home;
    std::optional<MokuNotchActivity> activity_;
    int notificationCount_ = 0;
    ZiboExpression expression_ = ZiboExpression::neutral;
    bool dropTargeted_ = false;
    std::optional<QString> toast_;
    bool hasNotch_ = true;
    double notchWidth_ = 185;
    double notchHeight_ = 32;
    double topInset_ = 0;
    bool reduceMotion_ = false;
    QString pocketDrawerID_ = QStringLiteral("inbox");
    std::optional<BatterySnapshot> battery_;
    bool pinned_ = false;
    MokuIslandAlignment alignment_ = MokuIslandAlignment::center;
    std::optional<MokuNotchGeometry> freeGeometry_;
    QRectF freePanelFrame_;
    double idleOpacity_ = 1;
    bool emphasized_ = false;
    bool clipboardEnabled_ = true;
    bool musicEnabled_ = true;
};

}  // namespace tavlo::island
