#include "pocket/views/DrawerChip.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QPainter>

#include <mutex>

#include "pocket/views/SidebarEntry.h"
#include "ui/Plates.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::withOpacity;

constexpr int kSpacing = 5;

// A chip reads as a button that is marked selected while its drawer is the chosen one.
class ChipAccessible : public QAccessibleWidget {
public:
    explicit ChipAccessible(DrawerChip* chip) : QAccessibleWidget(chip, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<DrawerChip*>(widget())->selected();
        return state;
    }
};

QAccessibleInterface* chipInterface(const QString&, QObject* object) {
    if (auto* chip = qobject_cast<DrawerChip*>(object)) return new ChipAccessible(chip);
    return nullptr;
}

QFont countFont() {
    return ui::font(10);
}

}  // namespace

DrawerChip::DrawerChip(const QString& drawerID, QWidget* parent) : QAbstractButton(parent), drawerID_(drawerID) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(chipInterface); });
    setObjectName(QStringLiteral("drawerChip:") + drawerID);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
}

void DrawerChip::present(const QString& title, int count, bool selected, bool dropTarget) {
    if (text() != title) {
        setText(title);
        setAccessibleName(title);
        updateGeometry();
    }
    if (count_ != count) updateGeometry();
    count_ = count;
    selected_ = selected;
    dropTarget_ = dropTarget;
    update();
}

QFont DrawerChip::titleFont() const {
    return ui::font(12, selected_ ? QFont::DemiBold : QFont::Normal);
}

QSize DrawerChip::sizeHint() const {
    const int title = QFontMetrics(ui::font(12, QFont::DemiBold)).horizontalAdvance(text());
    const int number = QFontMetrics(countFont()).horizontalAdvance(QString::number(count_));
    return {11 + title + kSpacing + number + 11, QFontMetrics(ui::font(12)).height() + 16};
}

void DrawerChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const QColor accentText = ui::kit::ZiboUI::accentText();
    if (selected_) painter.fillPath(ui::capsule(area), withOpacity(accentText, 0.14));
    if (dropTarget_) {
        painter.setPen(QPen(ui::kit::ZiboUI::accent(), 2));
        painter.drawPath(ui::capsule(area.adjusted(1, 1, -1, -1)));
    }
    const QColor ink = selected_ ? accentText : ui::kit::SettingsTheme::secondary();
    const QString number = QString::number(count_);
    painter.setFont(countFont());
    const int numberWidth = painter.fontMetrics().horizontalAdvance(number);
    const QRectF inner = area.adjusted(11, 8, -11, -8);
    painter.setPen(withOpacity(ink, 0.65));
    painter.drawText(QRectF(inner.right() - numberWidth, inner.top(), numberWidth, inner.height()), Qt::AlignVCenter,
                     number);
    painter.setFont(titleFont());
    painter.setPen(ink);
    const QRectF title(inner.left(), inner.top(), inner.width() - numberWidth - kSpacing, inner.height());
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(title.width())));
}

void DrawerChip::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || !offersDrawerContent(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (dragEntered) dragEntered();
}

void DrawerChip::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void DrawerChip::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    if (dragLeft) dragLeft();
}

void DrawerChip::dropEvent(QDropEvent* event) {
    const bool taken = event->mimeData() && dropped && dropped(*event->mimeData());
    if (dragLeft) dragLeft();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DrawerChip::contextMenuEvent(QContextMenuEvent* event) {
    if (!fillMenu) return;
    QMenu menu;
    fillMenu(menu);
    menu.exec(event->globalPos());
}

}  // namespace tavlo::pocket::views
