#include "ui/kit/AccessoryRowLayout.h"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace tavlo::ui::kit {

// Each item's place, from the layout's top-left corner, and the height the whole row takes with its margins.
struct AccessoryRowLayout::Placement {
    QRect leading;
    QRect texts;
    QRect accessory;
    int height = 0;
};

AccessoryRowLayout::AccessoryRowLayout(QWidget* parent, Gaps gaps) : QLayout(parent), gaps_(gaps) {}

AccessoryRowLayout::~AccessoryRowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void AccessoryRowLayout::setLeading(QWidget* widget) {
    addChildWidget(widget);
    items_[leading] = new QWidgetItem(widget);
    invalidate();
}

void AccessoryRowLayout::setTexts(QLayout* column) {
    addChildLayout(column);
    items_[texts] = column;
    invalidate();
}

void AccessoryRowLayout::setAccessory(QWidget* widget) {
    addChildWidget(widget);
    items_[accessory] = new QWidgetItem(widget);
    invalidate();
}

void AccessoryRowLayout::addItem(QLayoutItem*) {
    // Every item has its own place in the row, so none comes in without saying which it is.
    qFatal("AccessoryRowLayout takes its items through setLeading, setTexts and setAccessory");
}

QLayoutItem* AccessoryRowLayout::itemAt(int index) const {
    for (QLayoutItem* item : items_) {
        if (item && index-- == 0) return item;
    }
    return nullptr;
}

QLayoutItem* AccessoryRowLayout::takeAt(int index) {
    for (QLayoutItem*& slot : items_) {
        if (!slot || index-- != 0) continue;
        QLayoutItem* item = std::exchange(slot, nullptr);
        if (QLayout* layout = item->layout(); layout && layout->parent() == this) layout->setParent(nullptr);
        invalidate();
        return item;
    }
    return nullptr;
}

int AccessoryRowLayout::count() const {
    return int(std::count_if(items_.begin(), items_.end(), [](QLayoutItem* item) { return item != nullptr; }));
}

QLayoutItem* AccessoryRowLayout::shown(Role role) const {
    QLayoutItem* item = items_[role];
    return item && !item->isEmpty() ? item : nullptr;
}

int AccessoryRowLayout::leadingWidth() const {
    return shown(leading) ? shown(leading)->sizeHint().width() + gaps_.leading : 0;
}

int AccessoryRowLayout::accessoryGap() const {
    return gaps_.room + (shown(accessory) ? gaps_.accessory : 0);
}

QSize AccessoryRowLayout::accessorySize(int room) const {
    QLayoutItem* item = shown(accessory);
    if (!item) return {};
    const int width = std::max(std::min(item->sizeHint().width(), room), item->minimumSize().width());
    return {width, item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height()};
}

int AccessoryRowLayout::textsHeight(int width) const {
    QLayoutItem* item = shown(texts);
    if (!item) return 0;
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

bool AccessoryRowLayout::stacksAt(int width) const {
    if (!shown(accessory)) return false;
    const QMargins margins = contentsMargins();
    const int textsNarrowest = shown(texts) ? shown(texts)->minimumSize().width() : 0;
    const int beside = leadingWidth() + textsNarrowest + accessoryGap() + shown(accessory)->sizeHint().width();
    return width - margins.left() - margins.right() < beside;
}

AccessoryRowLayout::Placement AccessoryRowLayout::place(int width, int height) const {
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const QSize leadingSize = shown(leading) ? shown(leading)->sizeHint() : QSize(0, 0);
    const int textsLeft = margins.left() + leadingWidth();
    Placement placement;
    if (!stacksAt(width)) {
        const QSize accessoryShown = shown(accessory) ? accessorySize(inner) : QSize(0, 0);
        const int besideWidth = inner - leadingWidth() - accessoryGap() - accessoryShown.width();
        const int needed = std::max({leadingSize.height(), textsHeight(besideWidth), accessoryShown.height()});
        const int line = height > 0 ? height - margins.top() - margins.bottom() : needed;
        placement.leading =
            QRect(QPoint(margins.left(), margins.top() + (line - leadingSize.height()) / 2), leadingSize);
        // The texts take the line's whole height, so their column spreads them as it would in a plain row.
        placement.texts = QRect(textsLeft, margins.top(), besideWidth, line);
        placement.accessory = QRect(QPoint(margins.left() + inner - accessoryShown.width(),
                                           margins.top() + (line - accessoryShown.height()) / 2),
                                    accessoryShown);
        placement.height = margins.top() + line + margins.bottom();
        return placement;
    }
    const int textsWidth = inner - leadingWidth() - gaps_.room;
    const int textsShown = textsHeight(textsWidth);
    const int top = std::max(leadingSize.height(), textsShown);
    placement.leading = QRect(QPoint(margins.left(), margins.top() + (top - leadingSize.height()) / 2), leadingSize);
    placement.texts = QRect(textsLeft, margins.top() + (top - textsShown) / 2, textsWidth, textsShown);
    const QSize accessoryShown = accessorySize(inner);
    placement.accessory = QRect(QPoint(margins.left(), margins.top() + top + gaps_.stacked), accessoryShown);
    placement.height = placement.accessory.bottom() + 1 + margins.bottom();
    return placement;
}

QSize AccessoryRowLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    int width = margins.left() + leadingWidth() + accessoryGap() + margins.right();
    if (shown(texts)) width += shown(texts)->sizeHint().width();
    if (shown(accessory)) width += shown(accessory)->sizeHint().width();
    return {width, place(width).height};
}

QSize AccessoryRowLayout::minimumSize() const {
    const QMargins margins = contentsMargins();
    const int textsNarrowest = shown(texts) ? shown(texts)->minimumSize().width() : 0;
    const int accessoryNarrowest = shown(accessory) ? shown(accessory)->minimumSize().width() : 0;
    const int width = margins.left() + std::max(leadingWidth() + textsNarrowest, accessoryNarrowest) + margins.right();
    // Like a wrapping label's, the least height is the one the row takes laid out on one line; the height it
    // needs at a given width comes from heightForWidth.
    return {width, sizeHint().height()};
}

Qt::Orientations AccessoryRowLayout::expandingDirections() const {
    return Qt::Horizontal;
}

bool AccessoryRowLayout::hasHeightForWidth() const {
    return true;
}

int AccessoryRowLayout::heightForWidth(int width) const {
    return place(width).height;
}

void AccessoryRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Placement placement = place(rect.width(), rect.height());
    const std::array<QRect, 3> places = {placement.leading, placement.texts, placement.accessory};
    for (std::size_t role = 0; role < items_.size(); ++role) {
        if (shown(Role(role))) shown(Role(role))->setGeometry(places[role].translated(rect.topLeft()));
    }
}

}  // namespace tavlo::ui::kit
