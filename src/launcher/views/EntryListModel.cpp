#include "launcher/views/EntryListModel.h"

#include <QIcon>

#include "core/Localization.h"
#include "launcher/Store.h"

namespace tavlo::launcher::views {

EntryListModel::EntryListModel(Store& store, QObject* parent) : QAbstractListModel(parent), store_(store) {}

void EntryListModel::show(QList<Item> items, bool searching) {
    beginResetModel();
    items_ = std::move(items);
    searching_ = searching;
    trailing_.clear();
    endResetModel();
}

QModelIndex EntryListModel::indexOf(const QUuid& id) const {
    for (qsizetype row = 0; row < items_.size(); ++row) {
        if (items_.at(row).id == id) return index(int(row));
    }
    return {};
}

void EntryListModel::setSelectedID(std::optional<QUuid> id) {
    if (selectedID_ == id) return;
    const QModelIndex before = selectedID_ ? indexOf(*selectedID_) : QModelIndex();
    selectedID_ = id;
    const QModelIndex after = id ? indexOf(*id) : QModelIndex();
    for (const QModelIndex& changed : {before, after}) {
        if (changed.isValid()) emit dataChanged(changed, changed, {HighlightedRole});
    }
}

EntryListModel::Trailing EntryListModel::trailing(const QModelIndex& index) const {
    const Item& entry = item(index);
    if (!searching_ || entry.type == item_types::kSeparator) return Trailing::none;
    if (const auto known = trailing_.constFind(index.row()); known != trailing_.constEnd()) return *known;
    const Trailing found = store_.isSaved(entry)            ? Trailing::savedMark
                           : entry.type == item_types::kApp ? Trailing::pinButton
                                                            : Trailing::none;
    trailing_.insert(index.row(), found);
    return found;
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const Item& entry = item(index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return entry.name;
        case Qt::AccessibleDescriptionRole:
            switch (trailing(index)) {
                case Trailing::savedMark:
                    return core::localized("%1, menüye kayıtlı").arg(entry.name);
                case Trailing::pinButton:
                    return core::localized("%1, menüye ekle").arg(entry.name);
                case Trailing::none:
                    return {};
            }
            return {};
        case SeparatorRole:
            return entry.type == item_types::kSeparator;
        case IconRole:
            return store_.icon(entry);
        case HighlightedRole:
            return selectedID_ == entry.id;
        case TrailingRole:
            return int(trailing(index));
        case TrailingHelpRole:
            switch (trailing(index)) {
                case Trailing::savedMark:
                    return core::localized("Menüye kayıtlı");
                case Trailing::pinButton:
                    return core::localized("Menüye ekle");
                case Trailing::none:
                    return {};
            }
            return {};
        default:
            return {};
    }
}

}  // namespace tavlo::launcher::views
