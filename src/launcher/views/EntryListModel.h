#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QUuid>
#include <optional>

#include "launcher/Item.h"

namespace tavlo::launcher {
class Store;
}

namespace tavlo::launcher::views {

// The entries the launcher list shows, in order, with what each row draws:
// its icon, whether the keyboard selection is on it and, while searching, the
// saved mark or the pin button beside it. Showing other entries resets the
// model; moving the selection changes the two rows concerned.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        SeparatorRole = Qt::UserRole + 1,
        IconRole,
        HighlightedRole,
        // A `Trailing` as int, and the help text of that control.
        TrailingRole,
        TrailingHelpRole,
    };
    // The control beside a row while searching.
    enum class Trailing { none, savedMark, pinButton };

    explicit EntryListModel(Store& store, QObject* parent = nullptr);

    void show(QList<Item> items, bool searching);
    const QList<Item>& items() const { return items_; }
    bool searching() const { return searching_; }
    const Item& item(const QModelIndex& index) const { return items_.at(index.row()); }
    QModelIndex indexOf(const QUuid& id) const;

    void setSelectedID(std::optional<QUuid> id);
    Trailing trailing(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Store& store_;
    QList<Item> items_;
    bool searching_ = false;
    std::optional<QUuid> selectedID_;
    // Asking the store whether an entry is saved reads its resolved path, so
    // each shown row asks once.
    mutable QHash<int, Trailing> trailing_;
};

}  // namespace tavlo::launcher::views
