#include "vude/PinnedApplicationList.h"

#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolTip>
#include <optional>

#include "core/Localization.h"
#include "ui/RowPainting.h"
#include "ui/SymbolTable.h"

namespace tavlo::vude {
namespace {

constexpr int kPadding = 14, kVerticalPadding = 10, kSpacing = 12, kIconSize = 28;
constexpr PinnedApplicationAction kActions[] = {PinnedApplicationAction::earlier, PinnedApplicationAction::later,
                                                PinnedApplicationAction::remove};

struct ButtonLook {
    QString iconName, glyph, tip;
};

ButtonLook lookOf(PinnedApplicationAction action) {
    switch (action) {
        case PinnedApplicationAction::earlier:
            return {QStringLiteral("go-up"), QStringLiteral("↑"), core::localized("Öne taşı")};
        case PinnedApplicationAction::later:
            return {QStringLiteral("go-down"), QStringLiteral("↓"), core::localized("Arkaya taşı")};
        case PinnedApplicationAction::remove:
            return {QStringLiteral("window-close"), QStringLiteral("✕"), core::localized("Vude’den kaldır")};
    }
    return {};
}

// The desktop theme's icon, else a glyph that says the same.
QStyleOptionToolButton toolButton(PinnedApplicationAction action, bool enabled, const QStyleOptionViewItem& option) {
    const ButtonLook look = lookOf(action);
    return ui::rowToolButton(QIcon::fromTheme(look.iconName), look.glyph, enabled, option);
}

// Where each part of a row stands, as the section's row layout placed them.
struct RowLayout {
    QRect icon, name;
    QStyleOptionToolButton buttons[3];
    int height = 0;
};

RowLayout layOut(const QModelIndex& index, const QStyleOptionViewItem& option, const QRect& area) {
    RowLayout layout;
    int content = std::max(kIconSize, ui::lineHeight(option.font));
    for (int i = 0; i < 3; ++i) {
        layout.buttons[i] = toolButton(kActions[i], PinnedApplicationDelegate::canDo(index, kActions[i]), option);
        content = std::max(content, layout.buttons[i].rect.height());
    }
    const int top = area.top() + kVerticalPadding;
    int right = area.right() + 1 - kPadding;
    for (int i = 2; i >= 0; --i) {
        QRect& button = layout.buttons[i].rect;
        button.moveTopLeft({right - button.width(), top + (content - button.height()) / 2});
        right = button.left() - kSpacing;
    }
    layout.icon = QRect(area.left() + kPadding, top + (content - kIconSize) / 2, kIconSize, kIconSize);
    const int nameLeft = layout.icon.right() + 1 + kSpacing;
    layout.name = QRect(nameLeft, top, std::max(0, right + kSpacing - nameLeft), content);
    layout.height = content + 2 * kVerticalPadding;
    return layout;
}

const ZiboVudeApplication& applicationAt(const QModelIndex& index) {
    return static_cast<const PinnedApplicationModel*>(index.model())->rowAt(index.row());
}

}  // namespace

PinnedApplicationModel::PinnedApplicationModel(const ZiboVudeApplications& applications, QObject* parent)
    : KeyedListModel(parent), applications_(applications) {}

QVariant PinnedApplicationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ZiboVudeApplication& application = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return application.name;
        case Qt::DecorationRole:
            return applications_.icon(application);
        case Qt::ToolTipRole:
            return application.path;
        default:
            return {};
    }
}

PinnedApplicationDelegate::PinnedApplicationDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

bool PinnedApplicationDelegate::canDo(const QModelIndex& index, PinnedApplicationAction action) {
    switch (action) {
        case PinnedApplicationAction::earlier:
            return index.row() > 0;
        case PinnedApplicationAction::later:
            return index.row() + 1 < index.model()->rowCount();
        case PinnedApplicationAction::remove:
            return true;
    }
    return false;
}

QSize PinnedApplicationDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = ui::rowWidth(option);
    return {width, layOut(index, option, QRect(0, 0, width, 0)).height};
}

QRect PinnedApplicationDelegate::buttonRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                                            PinnedApplicationAction action) const {
    return layOut(index, option, option.rect).buttons[int(action)].rect;
}

void PinnedApplicationDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const RowLayout layout = layOut(index, option, option.rect);
    painter->save();
    ui::paintRowSelection(*painter, option, option.rect);
    const QColor text = option.palette.color(QPalette::WindowText);
    const qreal scale = painter->device()->devicePixelRatioF();
    const QIcon installed = index.data(Qt::DecorationRole).value<QIcon>();
    painter->drawPixmap(layout.icon, installed.isNull() ? ui::symbolPixmap(ZiboVudeApplications::kApplicationSymbol,
                                                                           QSizeF(kIconSize, kIconSize), text, scale)
                                                        : installed.pixmap(layout.icon.size(), scale));
    painter->setFont(option.font);
    painter->setPen(text);
    painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, layout.name.width()));
    for (const QStyleOptionToolButton& button : layout.buttons) ui::paintRowToolButton(*painter, button, option);
    painter->restore();
}

bool PinnedApplicationDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) {
    for (PinnedApplicationAction action : kActions) {
        if (!canDo(index, action) || !ui::releasedOn(*event, buttonRect(option, index, action))) continue;
        emit actionRequested(applicationAt(index).id, action);
        return true;
    }
    return false;
}

bool PinnedApplicationDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::ToolTip)
        for (PinnedApplicationAction action : kActions) {
            const QRect button = buttonRect(option, index, action);
            if (!button.contains(event->pos())) continue;
            QToolTip::showText(event->globalPos(), lookOf(action).tip, view, button);
            return true;
        }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

PinnedApplicationView::PinnedApplicationView(QWidget* parent)
    : ui::FullHeightListView(parent), delegate_(new PinnedApplicationDelegate(this)) {
    setObjectName(QStringLiteral("pinnedApplications"));
    setItemDelegate(delegate_);
}

QRect PinnedApplicationView::buttonRect(const QModelIndex& index, PinnedApplicationAction action) const {
    return delegate_->buttonRect(rowOption(index), index, action);
}

void PinnedApplicationView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool control = event->modifiers() & Qt::ControlModifier;
    std::optional<PinnedApplicationAction> action;
    if (event->key() == Qt::Key_Delete) action = PinnedApplicationAction::remove;
    if (control && event->key() == Qt::Key_Up) action = PinnedApplicationAction::earlier;
    if (control && event->key() == Qt::Key_Down) action = PinnedApplicationAction::later;
    if (!action || !current.isValid()) return ui::FullHeightListView::keyPressEvent(event);
    if (!PinnedApplicationDelegate::canDo(current, *action)) return;
    const QString id = applicationAt(current).id;
    emit delegate_->actionRequested(id, *action);
    // A moved row was taken out and put in again: the keyboard stays with it.
    const int moved = static_cast<const PinnedApplicationModel*>(model())->rowOf(id);
    if (moved >= 0) setCurrentIndex(model()->index(moved, 0));
}

}  // namespace tavlo::vude
