// The strip's buttons as the keyboard and assistive technology reach them.

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "core/Localization.h"
#include "platform/DesktopWindows.h"
#include "pocket/PocketStore.h"
#include "ui/ColourRoles.h"
#include "ui/CurrentRowHeard.h"
#include "ui/FocusRing.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/views/VudePanel.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeStrip.h"

namespace tavlo::vude::views {
namespace {

using stripLayout::Control;

bool pressable(Control control) {
    return control != Control::grip && control != Control::divider && control != Control::temperature;
}

bool scrolls(Control control) {
    return control == Control::drawer || control == Control::addDrawer || control == Control::application;
}

}  // namespace

QList<ZiboVudeStrip::Hit> ZiboVudeStrip::buttons() const {
    QList<Hit> found;
    for (const auto& slot : geometry_.controls)
        if (pressable(slot.control)) found.append(Hit{slot.control, slot.index});
    return found;
}

int ZiboVudeStrip::partCount() const {
    return int(buttons().size());
}

QString ZiboVudeStrip::partName(int part) const {
    const QList<Hit> all = buttons();
    if (part < 0 || part >= all.size()) return {};
    const Hit& hit = all.at(part);
    const auto& drawers = services_.pocket.drawers();
    if (hit.control == Control::drawer) return hit.index < drawers.size() ? drawers[hit.index].title() : QString();
    if (hit.control == Control::addDrawer) return core::localized("Çekmeceleri düzenle");
    return toolTipFor(hit);
}

QRect ZiboVudeStrip::partRect(int part) const {
    const QList<Hit> all = buttons();
    if (part < 0 || part >= all.size()) return {};
    return controlRect(all.at(part).control, all.at(part).index).toAlignedRect();
}

void ZiboVudeStrip::pressPart(int part) {
    const QList<Hit> all = buttons();
    if (part >= 0 && part < all.size()) click(all.at(part));
}

void ZiboVudeStrip::focusPart(int part) {
    const QList<Hit> all = buttons();
    if (part < 0 || part >= all.size()) return;
    focusedPart_ = part;
    const Hit& hit = all.at(part);
    if (scrolls(hit.control)) {
        const bool isVertical = vertical();
        const bool application = hit.control == Control::application;
        const QRectF section = application ? geometry_.applicationSection : geometry_.drawerSection;
        double& scroll = application ? applicationScroll_ : drawerScroll_;
        for (const auto& slot : geometry_.controls) {
            if (slot.control != hit.control || slot.index != hit.index) continue;
            const double start = isVertical ? slot.rect.top() - section.top() : slot.rect.left() - section.left();
            const double length = isVertical ? slot.rect.height() : slot.rect.width();
            const double visible = isVertical ? section.height() : section.width();
            if (start < scroll)
                scroll = start;
            else if (start + length > scroll + visible)
                scroll = start + length - visible;
        }
    }
    update();
    if (hasFocus()) ui::tellPartFocused(*this, part);
}

void ZiboVudeStrip::paintFocusedPart(QPainter& painter, const QPalette& palette) const {
    const QList<Hit> all = buttons();
    if (!hasFocus() || focusedPart_ < 0 || focusedPart_ >= all.size()) return;
    const Hit& hit = all.at(focusedPart_);
    for (const auto& slot : geometry_.controls) {
        if (slot.control != hit.control || slot.index != hit.index) continue;
        const double scroll = sectionScroll(slot.control);
        const bool isVertical = vertical();
        painter.save();
        if (scrolls(slot.control))
            painter.setClipRect(slot.control == Control::application ? geometry_.applicationSection
                                                                     : geometry_.drawerSection);
        ui::paintFocusRing(painter, slot.rect.translated(isVertical ? 0 : -scroll, isVertical ? -scroll : 0), 9,
                           ui::roleColour(ui::ColourRole::accentText, palette));
        painter.restore();
    }
}

int ZiboVudeStrip::destinationPart() const {
    if (!destination_) return -1;
    using Kind = ZiboVudeDestination::Kind;
    const auto& drawers = services_.pocket.drawers();
    const QList<Hit> all = buttons();
    for (int part = 0; part < all.size(); ++part) {
        const Hit& hit = all.at(part);
        const bool open =
            (destination_->kind == Kind::day && hit.control == Control::widgets) ||
            (destination_->kind == Kind::drawer && hit.control == Control::drawer && hit.index < drawers.size() &&
             drawers[hit.index].id == destination_->drawerID) ||
            (destination_->kind == Kind::surface && destination_->tab == island::MokuIslandTab::meet &&
             hit.control == Control::meet) ||
            (destination_->kind == Kind::surface && destination_->tab == island::MokuIslandTab::notifications &&
             hit.control == Control::notifications);
        if (open) return part;
    }
    return -1;
}

void ZiboVudeStrip::takeKeyboard() {
    if (popover_)
        if (std::function<void()> wayBack = popover_->handOverWayBack()) giveKeyboardBack_ = std::move(wayBack);
    if (const int part = destinationPart(); part >= 0)
        focusedPart_ = part;
    else if (focusedPart_ < 0 && partCount() > 0)
        focusedPart_ = 0;
    setFocus(Qt::OtherFocusReason);
    if (auto* panel = qobject_cast<VudePanel*>(window()))
        panel->takeKeyboard();
    else
        window()->activateWindow();
    update();
}

void ZiboVudeStrip::handPopoverTheKeys(bool wayBack) {
    if (!popover()) return;
    const quint32 keyboardWasIn = wayBack ? services_.windows.activeWindow() : 0;
    popover_->takeKeyboard([&windows = services_.windows, keyboardWasIn] {
        if (keyboardWasIn != 0) windows.activate(keyboardWasIn);
    });
}

void ZiboVudeStrip::keyPressEvent(QKeyEvent* event) {
    const int count = partCount();
    // Between the strip and the popover it opened, as between a dock and its menu.
    const bool toPopover =
        event->key() == Qt::Key_F6 || (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier);
    if (toPopover && popover() != nullptr) {
        popover_->takeKeyboardFromStrip();
        return;
    }
    // Shift+F10 is the desktop's other key for the menu, which Qt leaves to the program.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menuEvent);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Escape: {
            // Out of the strip: what it opened closes, and the keyboard goes back where it came from.
            setDestination(std::nullopt);
            if (const std::function<void()> back = std::exchange(giveKeyboardBack_, nullptr)) back();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (focusedPart_ >= 0) {
                pressPart(focusedPart_);
                return;
            }
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (count > 0) focusPart(focusedPart_ < 0 ? 0 : std::min(focusedPart_ + 1, count - 1));
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (count > 0) focusPart(focusedPart_ < 0 ? count - 1 : std::max(focusedPart_ - 1, 0));
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void ZiboVudeStrip::focusInEvent(QFocusEvent* event) {
    // Tab comes to the first button, Shift+Tab to the last; the window given the focus keeps the button it had.
    if (event->reason() == Qt::TabFocusReason)
        focusPart(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        focusPart(partCount() - 1);
    else if (focusedPart_ >= 0)
        focusPart(focusedPart_);
    QWidget::focusInEvent(event);
    ui::tellFocusedPartOnceFocused(*this, [this] { return focusedPart_; });
}

void ZiboVudeStrip::focusOutEvent(QFocusEvent* event) {
    // The keyboard went to another program: the way back is that program's own now. Between the strip and a popover
    // the window manager may pass the focus through no window at all for a moment, which is not that.
    if (event->reason() == Qt::ActiveWindowFocusReason && QApplication::activeWindow() == nullptr &&
        keyboardWentToAnotherProgram())
        giveKeyboardBack_ = nullptr;
    update();
    QWidget::focusOutEvent(event);
}

// Asked of the display server: the window manager learns of a focus the strip and its popovers give straight only
// once it catches up, and until then, on a busy machine, still names the program the keys came from.
bool ZiboVudeStrip::keyboardWentToAnotherProgram() const {
    const quint32 holder = services_.windows.keyboardWindow();
    return holder != 0 && QWidget::find(WId(holder)) == nullptr;
}

bool ZiboVudeStrip::focusNextPrevChild(bool next) {
    const int count = partCount();
    if (!hasFocus() || count == 0) return QWidget::focusNextPrevChild(next);
    const int step = next ? 1 : -1;
    if (focusedPart_ < 0) {
        focusPart(next ? 0 : count - 1);
        return true;
    }
    if (focusedPart_ + step >= 0 && focusedPart_ + step < count) {
        focusPart(focusedPart_ + step);
        return true;
    }
    // Past its last button the focus goes on to the window's next control; alone in its window, round again.
    const bool moved = QWidget::focusNextPrevChild(next);
    if (hasFocus()) focusPart(next ? 0 : count - 1);
    return moved;
}

}  // namespace tavlo::vude::views
