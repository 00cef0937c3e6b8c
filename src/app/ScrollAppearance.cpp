#include "app/ScrollAppearance.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include "core/Clock.h"
#include "ui/Colors.h"

namespace tavlo::app {
namespace {

// A narrow bar with a rounded handle over a clear track, the closest the
// desktop styles come to an overlay scroller.
const QString kOverlayScrollBar = QStringLiteral(
                                      "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
                                      "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
                                      "QScrollBar::handle { background: %1; border-radius: 3px; margin: 1px; }"
                                      "QScrollBar::handle:vertical { min-height: 24px; }"
                                      "QScrollBar::handle:horizontal { min-width: 24px; }"
                                      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                      "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
                                      .arg(ui::colors::neutral(0.55).name(QColor::HexArgb));

// A bar the view turned off is absent: it stays off and keeps its style.
void giveOverlayLook(QAbstractScrollArea* area, Qt::Orientation orientation) {
    const bool vertical = orientation == Qt::Vertical;
    const Qt::ScrollBarPolicy policy = vertical ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOff) return;
    // Shown only while there is something to scroll.
    if (policy != Qt::ScrollBarAsNeeded) {
        if (vertical) {
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        } else {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        }
    }
    QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    if (bar && bar->styleSheet() != kOverlayScrollBar) bar->setStyleSheet(kOverlayScrollBar);
}

}  // namespace

ZiboScrollAppearance::ZiboScrollAppearance(core::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    // Created inside a window is the same as moving into it.
    watchWindow();
    if (parent) schedule();
}

void ZiboScrollAppearance::configure(QAbstractScrollArea* area) {
    giveOverlayLook(area, Qt::Vertical);
    giveOverlayLook(area, Qt::Horizontal);
}

bool ZiboScrollAppearance::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::ParentChange:
            watchWindow();
            schedule();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            schedule();
            break;
        default:
            break;
    }
    return handled;
}

bool ZiboScrollAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_) {
        switch (event->type()) {
            case QEvent::LayoutRequest:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::ChildAdded:
                schedule();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZiboScrollAppearance::watchWindow() {
    QWidget* window = parentWidget() ? this->window() : nullptr;
    if (window == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
}

void ZiboScrollAppearance::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QPointer<ZiboScrollAppearance> probe(this);
    scheduler_.nextTurn([probe] {
        if (!probe) return;
        probe->scheduled_ = false;
        // A probe taken out of its window before the pass changes nothing.
        if (!probe->parentWidget()) return;
        adjust(probe->window());
        emit probe->adjusted();
    });
}

void ZiboScrollAppearance::adjust(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) configure(area);
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Other top-level windows parented here (dialogs) have scroll views of their own window.
        if (childWidget && !childWidget->isWindow()) adjust(childWidget);
    }
}

}  // namespace tavlo::app
