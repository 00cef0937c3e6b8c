#include "surfaces/ShelfTiles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "core/Localization.h"
#include "platform/Workspace.h"
#include "surfaces/ShelfCommands.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SoftShadow.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace actions = island::MokuShelfActions;

namespace {

constexpr double iconSide = 48, nameWidth = 78;
constexpr QSize removeSize(22, 22), actionSize(22, 20);
// The capsule's padding around its actions, the space between two, and its lift off the tile's bottom.
constexpr int capsulePadding = 3, actionSpacing = 2, capsuleLift = 4;

QString shareLabel() {
    return core::localized("Göndermek için dosya yöneticisinde göster");
}

QString removeLabel() {
    return core::localized("Raftan kaldır");
}

const ShelfTileModel& modelOf(const QModelIndex& index) {
    return *static_cast<const ShelfTileModel*>(index.model());
}

const island::MokuShelfItem& shelfItem(const QModelIndex& index) {
    return modelOf(index).rowAt(index.row());
}

bool isImage(const QModelIndex& index) {
    return modelOf(index).offersImageActions(index.row());
}

// The file's icon fitted into 48 × 48 above its name, with a soft shadow.
void paintIcon(QPainter& painter, const QIcon& icon, const QRectF& area, qreal ratio) {
    QImage picture = icon.pixmap(QSize(48, 48), ratio).toImage();
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(ratio);
    QImage shadow = picture;
    QPainter tint(&shadow);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(shadow.rect(), ui::colors::shadow(0.35));
    tint.end();
    ui::paintSoftShadow(painter, shadow, area.topLeft() + QPointF(0, 2), 4);
    painter.drawImage(area, picture);
}

}  // namespace

QVariant ShelfTileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const island::MokuShelfItem& item = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return item.name();
        case Qt::ToolTipRole:
            return item.url.toLocalFile();
        default:
            return {};
    }
}

Qt::ItemFlags ShelfTileModel::flags(const QModelIndex& index) const {
    return KeyedListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList ShelfTileModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list")};
}

QMimeData* ShelfTileModel::mimeData(const QModelIndexList& indexes) const {
    QList<QUrl> urls;
    for (const QModelIndex& index : indexes)
        if (index.isValid()) urls << rowAt(index.row()).url;
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

bool ShelfTileModel::offersImageActions(int row) const {
    const island::MokuShelfItem& item = rowAt(row);
    auto found = images_.constFind(item.id());
    if (found == images_.constEnd()) found = images_.insert(item.id(), ShelfCommands::offersImageActions(item.url));
    return *found;
}

QList<TileAction> tileActions(ShelfCommands& commands, const island::MokuShelfItem& item, bool image) {
    QList<TileAction> list = {
        {QStringLiteral("airplayaudio"), shareLabel(), [&commands, item] { commands.share(item); }},
        {QStringLiteral("doc.zipper"), core::localized("Zip’le"), [&commands, item] { commands.zip(item); }},
    };
    if (image)
        list << TileAction{QStringLiteral("text.viewfinder"), core::localized("Görseldeki metni kopyala"),
                           [&commands, item] { commands.recognizeText(item); }};
    return list;
}

QList<MenuEntry> tileMenu(ShelfCommands& commands, const island::MokuShelfItem& item, bool image) {
    QList<MenuEntry> list = {
        {core::localized("Aç"), [&commands, item] { commands.open(item); }},
        {core::localized("Dosya yöneticisinde göster"), [&commands, item] { commands.reveal(item); }},
        {shareLabel(), [&commands, item] { commands.share(item); }},
        {{}, {}},
        {core::localized("Zip’le"), [&commands, item] { commands.zip(item); }},
    };
    if (image) {
        list << MenuEntry{core::localized("PNG’ye dönüştür"),
                          [&commands, item] { commands.convert(item, actions::ImageType::png); }}
             << MenuEntry{core::localized("JPEG’e dönüştür"),
                          [&commands, item] { commands.convert(item, actions::ImageType::jpeg); }}
             << MenuEntry{core::localized("Görseldeki metni kopyala"),
                          [&commands, item] { commands.recognizeText(item); }};
    }
    list << MenuEntry{{}, {}}
         << MenuEntry{core::localized("Çekmece’ye kaydet"), [&commands, item] { commands.saveToPocket(item); }}
         << MenuEntry{{}, {}} << MenuEntry{removeLabel(), [&commands, item] { commands.remove(item); }};
    return list;
}

ShelfTileDelegate::ShelfTileDelegate(ui::Appearance& appearance, ShelfCommands& commands, QObject* parent)
    : QStyledItemDelegate(parent), appearance_(appearance), commands_(commands) {}

QRect ShelfTileDelegate::tile(const QRect& cell) {
    return QRect(cell.topLeft() + QPoint(0, padding), tileSize);
}

ShelfTileDelegate::Controls ShelfTileDelegate::controls(const QRect& tile, int actionCount) {
    Controls controls;
    controls.remove = QRect(QPoint(tile.right() + 1 - removeSize.width(), tile.top()), removeSize);
    const QSize capsule(2 * capsulePadding + actionCount * actionSize.width() + (actionCount - 1) * actionSpacing,
                        2 * capsulePadding + actionSize.height());
    controls.capsule = QRect(
        QPoint(tile.left() + (tile.width() - capsule.width()) / 2, tile.bottom() + 1 - capsule.height() - capsuleLift),
        capsule);
    for (int action = 0; action < actionCount; ++action)
        controls.actions << QRect(controls.capsule.topLeft() + QPoint(capsulePadding, capsulePadding) +
                                      QPoint(action * (actionSize.width() + actionSpacing), 0),
                                  actionSize);
    return controls;
}

QSize ShelfTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The last tile needs no gap after it, so the row scrolls no further than its end.
    const bool last = index.row() == index.model()->rowCount() - 1;
    return {tileSize.width() + (last ? 0 : gap), tileSize.height() + 2 * padding};
}

void ShelfTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool dark = appearance_.dark();
    const QRect area = tile(option.rect);
    // The cell holds the gap after the tile too; only the tile itself answers the pointer.
    const auto* view = qobject_cast<const ShelfTileView*>(option.widget);
    std::optional<QPoint> pointer = view ? view->pointer() : std::nullopt;
    const bool hover = (option.state & QStyle::State_MouseOver) && (!view || (pointer && area.contains(*pointer)));
    painter->save();
    painter->translate(area.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect local(QPoint(), tileSize);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(local), 14, 14);
    painter->fillPath(plate, ui::colors::ink(dark, hover ? 0.12 : 0.06));

    const island::MokuShelfItem& item = shelfItem(index);
    const QRectF icon((local.width() - iconSide) / 2, 8, iconSide, iconSide);
    paintIcon(*painter, commands_.workspace().fileIcon(item.url.toLocalFile()), icon,
              painter->device()->devicePixelRatioF());
    painter->setFont(ui::font(10.5, QFont::Medium));
    painter->setPen(ui::colors::ink(dark));
    const QRectF name((local.width() - nameWidth) / 2, icon.bottom() + 6, nameWidth,
                      local.height() - 8 - icon.bottom() - 6);
    const QFontMetricsF metrics(painter->font());
    // At most two lines: the second is cut at its end when the name is longer.
    const QString text = metrics.elidedText(item.name(), Qt::ElideRight, nameWidth * 2 - metrics.averageCharWidth());
    painter->drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, text);

    // The keyboard's tile; a click selects nothing, so it draws no ring. The ring keeps inside the tile, so the
    // first tile's shows whole at the row's edge.
    if (option.state & QStyle::State_Selected) {
        constexpr double ring = 1.5;
        painter->setPen(QPen(ui::colors::accent(), ring));
        painter->drawRoundedRect(QRectF(local).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), 14 - ring / 2,
                                 14 - ring / 2);
    }
    if (hover) {
        if (pointer) *pointer -= area.topLeft();
        paintHoverControls(*painter, local, tileActions(commands_, item, isImage(index)), pointer);
    }
    painter->restore();
}

void ShelfTileDelegate::paintHoverControls(QPainter& painter, const QRect& tile, const QList<TileAction>& actions,
                                           const std::optional<QPoint>& pointer) const {
    const bool dark = appearance_.dark();
    const Controls placed = controls(tile, int(actions.size()));

    // The round remove button: an ink cross on a faint ink disc.
    const QRectF disc = QRectF(placed.remove).adjusted(4, 4, -4, -4);
    QPainterPath circle;
    circle.addEllipse(disc);
    painter.fillPath(circle, ui::colors::ink(dark, 0.25));
    ui::drawSymbol(painter, QStringLiteral("xmark"), disc.adjusted(3.5, 3.5, -3.5, -3.5), ui::colors::ink(dark));

    ui::paintPlate(painter, QRectF(placed.capsule), -1, ui::colors::shadow(0.75));
    const double side = ui::symbolSide(10.5);
    for (qsizetype action = 0; action < actions.size(); ++action) {
        const QRect button = placed.actions.at(action);
        if (pointer && button.contains(*pointer))
            ui::paintPlate(painter, QRectF(button), -1, ui::colors::ink(dark, 0.20));
        // The actions sit on a dark capsule, whose foreground is white.
        ui::drawSymbol(painter, actions.at(action).symbol,
                       QRectF(button.left() + (button.width() - side) / 2, button.top() + (button.height() - side) / 2,
                              side, side),
                       ui::colors::ink(true));
    }
}

bool ShelfTileDelegate::onButton(const QModelIndex& index, const QRect& cell, const QPoint& point) const {
    const Controls placed = controls(tile(cell), int(tileActions(commands_, shelfItem(index), isImage(index)).size()));
    return placed.remove.contains(point) || placed.capsule.contains(point);
}

std::optional<TileAction> ShelfTileDelegate::buttonAt(const QModelIndex& index, const QRect& cell,
                                                      const QPoint& point) const {
    const island::MokuShelfItem item = shelfItem(index);
    const QList<TileAction> actions = tileActions(commands_, item, isImage(index));
    const Controls placed = controls(tile(cell), int(actions.size()));
    if (placed.remove.contains(point)) {
        ShelfCommands& commands = commands_;
        return TileAction{QStringLiteral("xmark"), removeLabel(), [&commands, item] { commands.remove(item); }};
    }
    for (qsizetype action = 0; action < actions.size(); ++action)
        if (placed.actions.at(action).contains(point)) return actions.at(action);
    return std::nullopt;
}

bool ShelfTileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const std::optional<TileAction> button = buttonAt(index, option.rect, mouse->position().toPoint());
    if (!button) return false;
    button->run();
    return true;
}

ShelfTileView::ShelfTileView(ui::Appearance& appearance, ShelfCommands& commands, QWidget* parent)
    : ui::KeyboardListView(parent), commands_(commands), delegate_(new ShelfTileDelegate(appearance, commands, this)) {
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(ShelfTileDelegate::tileSize.height() + 2 * ShelfTileDelegate::padding);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

const ShelfTileModel& ShelfTileView::tiles() const {
    return *static_cast<const ShelfTileModel*>(model());
}

const island::MokuShelfItem& ShelfTileView::itemAt(const QModelIndex& index) const {
    return tiles().rowAt(index.row());
}

QList<MenuEntry> ShelfTileView::menuFor(const QModelIndex& index) const {
    return tileMenu(commands_, itemAt(index), tiles().offersImageActions(index.row()));
}

bool ShelfTileView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: {
            // The tile under the pointer is painted again for the action it may now be over.
            const QPoint at = static_cast<QHoverEvent*>(event)->position().toPoint();
            if (pointer_) viewport()->update(visualRect(indexAt(*pointer_)));
            pointer_ = at;
            viewport()->update(visualRect(indexAt(at)));
            break;
        }
        case QEvent::HoverLeave:
            pointer_.reset();
            break;
        case QEvent::ToolTip: {
            // Over a hovered tile's button, its own help rather than the file's path.
            const auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = indexAt(help->pos());
            if (!index.isValid()) break;
            const std::optional<TileAction> button = delegate_->buttonAt(index, visualRect(index), help->pos());
            if (!button) break;
            QToolTip::showText(help->globalPos(), button->help, viewport());
            return true;
        }
        default:
            break;
    }
    return ui::KeyboardListView::viewportEvent(event);
}

void ShelfTileView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return ui::KeyboardListView::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commands_.open(itemAt(current));
            return;
        case Qt::Key_Delete: {
            const int row = current.row();
            commands_.remove(itemAt(current));
            // The ring goes on to the tile that took the removed one's place, or to the new last one.
            if (const int count = model()->rowCount(); count > 0)
                setCurrentIndex(model()->index(std::min(row, count - 1), 0));
            return;
        }
        default:
            ui::KeyboardListView::keyPressEvent(event);
    }
}

void ShelfTileView::contextMenuEvent(QContextMenuEvent* event) {
    const bool keyboard = event->reason() != QContextMenuEvent::Mouse;
    const QModelIndex index = keyboard ? currentIndex() : tileAt(event->pos());
    if (!index.isValid()) return;
    const QPoint global = keyboard ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos();
    execMenu(menuFor(index), this, global);
}

QModelIndex ShelfTileView::tileAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() && ShelfTileDelegate::tile(visualRect(index)).contains(point) ? index : QModelIndex();
}

QModelIndex ShelfTileView::tileOffButtonsAt(const QPoint& point) const {
    const QModelIndex index = tileAt(point);
    return index.isValid() && !delegate_->onButton(index, visualRect(index), point) ? index : QModelIndex();
}

void ShelfTileView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = event->button() == Qt::LeftButton ? tileOffButtonsAt(at) : QModelIndex();
    pressed_ = QPersistentModelIndex(index);
    pressedAt_ = at;
    ui::KeyboardListView::mousePressEvent(event);
}

void ShelfTileView::mouseMoveEvent(QMouseEvent* event) {
    // A held button never selects: only a drag out starts from it.
    if (!(event->buttons() & Qt::LeftButton)) return ui::KeyboardListView::mouseMoveEvent(event);
    if (!pressed_.isValid()) return;
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData({pressed_}));
    pressed_ = QPersistentModelIndex();
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

void ShelfTileView::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = QPersistentModelIndex();
    ui::KeyboardListView::mouseReleaseEvent(event);
}

void ShelfTileView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = tileOffButtonsAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) commands_.open(itemAt(index));
}

}  // namespace tavlo::surfaces
