#include "pocket/views/PocketSidebarTree.h"

#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "pocket/views/LibraryRow.h"
#include "pocket/views/LibraryRules.h"
#include "pocket/views/RowList.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::SettingsTheme::secondary;

// The shown name of a group: a stored default name follows the language.
QString groupTitle(const Row& row) {
    return PocketDrawer{row.path, row.text}.title();
}

// Paints the tree's rows: a group's disclosure heading with its count, item
// and note rows of 11 points at least 28 high, and small captions.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    TreeRowDelegate(PocketActions& actions, QObject* parent) : QStyledItemDelegate(parent), actions_(actions) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Row* row = static_cast<const RowModel*>(index.model())->row(index.row());
        if (!row) return {};
        if (row->kind == RowKind::caption) return {option.rect.width(), QFontMetrics(ui::font(10)).height() + 10};
        if (row->kind == RowKind::group) return {option.rect.width(), QFontMetrics(ui::font(11)).height() + 10};
        return {option.rect.width(), 28};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Row* row = static_cast<const RowModel*>(index.model())->row(index.row());
        if (!row) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor ink = option.palette.color(QPalette::WindowText);
        const QRect area = option.rect;
        const double side = ui::symbolSide(11);
        const auto symbolAt = [&](int left) { return QRectF(left, area.center().y() - side / 2, side, side); };
        switch (row->kind) {
            case RowKind::group: {
                ui::drawSymbol(*painter, row->flag ? QStringLiteral("folder.fill") : QStringLiteral("folder"),
                               symbolAt(area.left()), secondary());
                const QString count = QString::number(row->count);
                painter->setFont(ui::font(10));
                const int countWidth = painter->fontMetrics().horizontalAdvance(count);
                painter->setPen(secondary());
                painter->drawText(QRect(area.right() - countWidth, area.top(), countWidth, area.height()),
                                  Qt::AlignVCenter, count);
                painter->setFont(ui::font(11, QFont::Medium));
                painter->setPen(ink);
                const QRect title(area.left() + int(side) + 6, area.top(),
                                  area.width() - int(side) - 6 - countWidth - 6, area.height());
                painter->drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                                  painter->fontMetrics().elidedText(groupTitle(*row), Qt::ElideRight, title.width()));
                break;
            }
            case RowKind::item: {
                const QRect icon(area.left(), area.center().y() - 9, 18, 18);
                const QIcon image = actions_.icon(row->item);
                if (!image.isNull())
                    image.paint(painter, icon);
                else
                    ui::drawSymbol(*painter, actions_.symbol(row->item), QRectF(icon).adjusted(3, 3, -3, -3), ink);
                paintText(*painter, QRect(icon.right() + 8, area.top(), area.right() - icon.right() - 8, area.height()),
                          row->item.title(), ink, 11);
                break;
            }
            case RowKind::note: {
                ui::drawSymbol(*painter, QStringLiteral("note.text"), symbolAt(area.left()), ink);
                paintText(*painter,
                          QRect(area.left() + int(side) + 6, area.top(), area.width() - int(side) - 6, area.height()),
                          row->note.title, ink, 11);
                break;
            }
            case RowKind::caption:
                paintText(*painter, area, row->text, secondary(), 10);
                break;
            default:
                break;
        }
        painter->restore();
    }

private:
    static void paintText(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour,
                          double points) {
        painter.setFont(ui::font(points));
        painter.setPen(colour);
        painter.drawText(rect, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
    }

    PocketActions& actions_;
};

}  // namespace

PocketSidebarTree::PocketSidebarTree(PocketStore& pocket, PocketActions& actions, Host host, QWidget* parent)
    : QWidget(parent), pocket_(pocket), actions_(actions), host_(std::move(host)) {
    setObjectName(QStringLiteral("PocketSidebarTree"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new RowListView;
    list_->setObjectName(QStringLiteral("treeList"));
    rows_ = new RowModel(
        [](const Row& row, int role) -> QVariant {
            switch (role) {
                case Qt::DisplayRole:
                case Qt::AccessibleTextRole:
                    if (row.kind == RowKind::group)
                        return core::localized("%1, %2 öğe").arg(groupTitle(row)).arg(row.count);
                    if (row.kind == RowKind::item) return row.item.title();
                    if (row.kind == RowKind::note) return row.note.title;
                    return row.text;
                case Qt::ToolTipRole:
                    if (row.kind == RowKind::group) return groupTitle(row);
                    if (row.kind == RowKind::item) return row.item.title();
                    if (row.kind == RowKind::note)
                        return core::localized("%1 — Çekmecede görüntüle").arg(row.note.title);
                    return {};
                default:
                    return {};
            }
        },
        [](const Row& row) -> QMimeData* { return dragMimeData(row.item).release(); }, list_);
    list_->setModel(rows_);
    list_->setItemDelegate(new TreeRowDelegate(actions_, list_));
    // A group takes any drag of the four kinds; what the store makes of it is its own affair.
    list_->dragOver = [this](const QMimeData& data, int row) {
        const Row* target = rows_->row(row);
        return target && !target->path.isEmpty() &&
               (data.hasFormat(QString::fromLatin1(kPocketItemType)) || data.hasUrls() || data.hasText());
    };
    list_->dropped = [this](const QMimeData& data, int row) { return drop(data, row); };
    list_->clickedRow = [this](int row, const QPoint&) { click(row); };
    list_->fillMenu = [this](int row, QMenu& menu) { fillMenu(row, menu); };
    column->addWidget(list_);

    connect(&pocket_, &PocketStore::drawersChanged, this, &PocketSidebarTree::refresh);
    connect(&pocket_, &PocketStore::itemsChanged, this, &PocketSidebarTree::refresh);
    connect(&actions_, &PocketActions::filePreviewsChanged, list_->viewport(), qOverload<>(&QWidget::update));
    refresh();
}

void PocketSidebarTree::setNotes(QList<server::MokuNote> notes) {
    notes_ = std::move(notes);
    refresh();
}

void PocketSidebarTree::setExpanded(const QString& groupID, bool open) {
    if (open == expanded_.contains(groupID)) return;
    if (open)
        expanded_.insert(groupID);
    else
        expanded_.remove(groupID);
    refresh();
}

void PocketSidebarTree::refresh() {
    const QList<PocketSidebarGroup> groups = PocketSidebarGroup::make(pocket_.drawers(), pocket_.items(), notes_);
    QList<Row> rows;
    const auto contents = [&rows](const PocketSidebarGroup& group) {
        for (const PocketItem& item : group.items) rows.append(Row::ofItem(item, group.id));
        for (const server::MokuNote& note : group.notes) rows.append(Row::ofNote(note, RowKind::note, group.id));
    };
    bool allEmpty = true;
    for (const PocketSidebarGroup& group : groups) {
        allEmpty = allEmpty && group.count() == 0;
        if (group.id == kInboxDrawerID) {
            if (group.count() == 0) continue;
            if (groups.size() >= 2) rows.append(Row::of(RowKind::caption, group.id, group.name));
            contents(group);
            continue;
        }
        const bool open = expanded_.contains(group.id);
        Row heading = Row::of(RowKind::group, group.id, group.name, open);
        heading.count = group.count();
        rows.append(heading);
        if (!open) continue;
        if (group.count() == 0) rows.append(Row::of(RowKind::caption, group.id, core::localized("Klasör boş")));
        contents(group);
    }
    if (allEmpty && groups.size() == 1)
        rows.append(Row::of(RowKind::caption, {}, core::localized("Dosya, bağlantı veya metin bırak.")));
    rows_->setRows(std::move(rows));
}

bool PocketSidebarTree::drop(const QMimeData& data, int row) {
    const Row* target = rows_->row(row);
    if (!target || target->path.isEmpty()) return false;
    const QString group = target->path;
    // The group opens first, also when the store then takes nothing.
    if (group != kInboxDrawerID) setExpanded(group, true);
    return pocket_.acceptDrop(data, group);
}

void PocketSidebarTree::click(int row) {
    const Row* shown = rows_->row(row);
    if (!shown) return;
    switch (shown->kind) {
        case RowKind::group:
            setExpanded(shown->path, !shown->flag);
            break;
        case RowKind::item:
            if (host_.activate) host_.activate(shown->item);
            break;
        case RowKind::note:
            if (host_.openFolder) host_.openFolder(shown->path);
            break;
        default:
            break;
    }
}

void PocketSidebarTree::fillMenu(int row, QMenu& menu) {
    const Row* shown = rows_->row(row);
    if (!shown) return;
    if (shown->kind == RowKind::group) {
        menu.addAction(core::localized("Klasörü aç"), this, [this, id = shown->path] {
            if (host_.openFolder) host_.openFolder(id);
        });
        return;
    }
    if (shown->kind != RowKind::item) return;
    const PocketItem item = shown->item;
    menu.addAction(core::localized("Kopyala"), this, [this, item] { actions_.copy(item); });
    QMenu* targets = menu.addMenu(core::localized("Taşı"));
    for (const PocketDrawer& drawer : pocket_.drawers()) {
        const QString label = drawer.id == kInboxDrawerID ? core::localized("Klasörsüz") : drawer.name;
        targets->addAction(label, this, [this, item, id = drawer.id] { pocket_.move(item, id); });
    }
    menu.addAction(core::localized("Çekmecemden kaldır"), this, [this, id = item.id] { pocket_.remove(id); });
}

}  // namespace tavlo::pocket::views
