#include "island/MokuIslandModel.h"

#include <algorithm>

namespace tavlo::island {

namespace {

template <typename T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

double MokuIslandModel::maxOpenHeight() {
    double tallest = 0;
    for (MokuIslandTab tab : tabs::allCases()) tallest = std::max(tallest, tabs::height(tab));
    return tallest;
}

MokuIslandModel::MokuIslandModel(const core::Preferences& preferences, QObject* parent)
    : QObject(parent), homeCards_(homeCards::enabled(preferences)) {}

QSizeF MokuIslandModel::closedSize() const {
    const bool isEvent = activity_ && std::holds_alternative<activity::Event>(*activity_);
    if (hasNotch_) {
        const double allowance = !activity_ ? 72 : isEvent ? 236 : 148;
        return {notchWidth_ + allowance, notchHeight_};
    }
    const double width = !activity_ ? 128 : isEvent ? 250 : 196;
    return {width, 34};
}

QSizeF MokuIslandModel::hoverSize() const {
    const QSizeF closed = closedSize();
    return {closed.width() + 14, closed.height() + (hasNotch_ ? 4 : 2)};
}

QSizeF MokuIslandModel::size() const {
    if (open_) {
        const double width = tab_ == MokuIslandTab::home && !focusPanel_
                                 ? homeCards::homeWidth(static_cast<int>(homeCards_.size()))
                                 : openWidth;
        return {width, tabs::height(tab_) + (hasNotch_ ? notchHeight_ - 8 : 0)};
    }
    return hovering_ || dropTargeted_ ? hoverSize() : closedSize();
}

double MokuIslandModel::restingOpacity() const {
    if (open_ || hovering_ || dropTargeted_ || emphasized_) return 1;
    return idleOpacity_;
}

std::optional<QPointF> MokuIslandModel::freeOffset(QSizeF size) const {
    if (!freeGeometry_) return std::nullopt;
    const QRectF rect = freeGeometry_->islandRect(size);
    return QPointF(rect.x() - freePanelFrame_.x(), maxY(freePanelFrame_) - maxY(rect));
}

void MokuIslandModel::setOpen(bool value) {
    if (assign(open_, value)) emit openChanged();
}

void MokuIslandModel::setHovering(bool value) {
    if (assign(hovering_, value)) emit hoveringChanged();
}

void MokuIslandModel::setPocketDropTarget(const std::optional<QString>& value) {
    if (assign(pocketDropTarget_, value)) emit pocketDropTargetChanged();
}

void MokuIslandModel::setFocusPanel(bool value) {
    if (assign(focusPanel_, value)) emit focusPanelChanged();
}

void MokuIslandModel::setHomeCards(const QList<MokuHomeCard>& value) {
    if (assign(homeCards_, value)) emit homeCardsChanged();
}

void MokuIslandModel::setPocketChipFrames(const QMap<QString, QRectF>& value) {
    pocketChipFrames_ = value;
}

void MokuIslandModel::setTab(MokuIslandTab value) {
    if (assign(tab_, value)) emit tabChanged();
}

void MokuIslandModel::setActivity(const std::optional<MokuNotchActivity>& value) {
    if (assign(activity_, value)) emit activityChanged();
}

void MokuIslandModel::setNotificationCount(int value) {
    if (assign(notificationCount_, value)) emit notificationCountChanged();
}

void MokuIslandModel::setExpression(ZiboExpression value) {
    if (assign(expression_, value)) emit expressionChanged();
}

void MokuIslandModel::setDropTargeted(bool value) {
    if (assign(dropTargeted_, value)) emit dropTargetedChanged();
}

void MokuIslandModel::setToast(const std::optional<QString>& value) {
    if (assign(toast_, value)) emit toastChanged();
}

void MokuIslandModel::setHasNotch(bool value) {
    if (assign(hasNotch_, value)) emit hasNotchChanged();
}

void MokuIslandModel::setNotchWidth(double value) {
    if (assign(notchWidth_, value)) emit notchWidthChanged();
}

void MokuIslandModel::setNotchHeight(double value) {
    if (assign(notchHeight_, value)) emit notchHeightChanged();
}

void MokuIslandModel::setTopInset(double value) {
    if (assign(topInset_, value)) emit topInsetChanged();
}

void MokuIslandModel::setReduceMotion(bool value) {
    if (assign(reduceMotion_, value)) emit reduceMotionChanged();
}

void MokuIslandModel::setPocketDrawerID(const QString& value) {
    if (assign(pocketDrawerID_, value)) emit pocketDrawerIDChanged();
}

void MokuIslandModel::setBattery(const std::optional<BatterySnapshot>& value) {
    if (assign(battery_, value)) emit batteryChanged();
}

void MokuIslandModel::setPinned(bool value) {
    if (assign(pinned_, value)) emit pinnedChanged();
}

void MokuIslandModel::setAlignment(MokuIslandAlignment value) {
    if (assign(alignment_, value)) emit alignmentChanged();
}

void MokuIslandModel::setFreeGeometry(const std::optional<MokuNotchGeometry>& value) {
    if (assign(freeGeometry_, value)) emit freeGeometryChanged();
}

void MokuIslandModel::setFreePanelFrame(const QRectF& value) {
    freePanelFrame_ = value;
}

void MokuIslandModel::setIdleOpacity(double value) {
    if (assign(idleOpacity_, value)) emit idleOpacityChanged();
}

void MokuIslandModel::setEmphasized(bool value) {
    if (assign(emphasized_, value)) emit emphasizedChanged();
}

void MokuIslandModel::setClipboardEnabled(bool value) {
    if (assign(clipboardEnabled_, value)) emit clipboardEnabledChanged();
}

void MokuIslandModel::setMusicEnabled(bool value) {
    if (assign(musicEnabled_, value)) emit musicEnabledChanged();
}

}  // namespace tavlo::island
