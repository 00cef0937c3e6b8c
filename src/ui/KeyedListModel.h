#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>

namespace tavlo::ui {

// A list model whose rows carry a key that stays with them. `setRows` takes
// the new list and tells views only what changed: rows that left are removed,
// rows that came are inserted where they stand, a row whose content changed
// is updated in place; the model resets only when the kept rows changed their
// order, so a view keeps its selection and scroll place and never lays out
// the untouched rows again.
template <typename Row, typename Key>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Row>& rows() const { return rows_; }
    const Row& rowAt(int row) const { return rows_.at(row); }
    int rowOf(const Key& key) const {
        for (qsizetype row = 0; row < rows_.size(); ++row)
            if (keyOf(rows_.at(row)) == key) return int(row);
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

    void setRows(QList<Row> next) {
        if (next == rows_) return;
        QSet<Key> nextKeys;
        for (const Row& row : next) nextKeys.insert(keyOf(row));
        if (nextKeys.size() != next.size() || !keptInOrder(next, nextKeys)) {
            beginResetModel();
            rows_ = std::move(next);
            endResetModel();
            return;
        }
        removeLeft(nextKeys);
        insertCame(next);
        for (qsizetype row = 0; row < rows_.size(); ++row) {
            if (rows_.at(row) == next.at(row)) continue;
            rows_[row] = next.at(row);
            emit dataChanged(index(int(row)), index(int(row)));
        }
    }

protected:
    virtual Key keyOf(const Row& row) const = 0;

private:
    // Whether the rows both lists hold stand in the same order in both.
    bool keptInOrder(const QList<Row>& next, const QSet<Key>& nextKeys) const {
        QSet<Key> shownKeys;
        for (const Row& row : rows_) shownKeys.insert(keyOf(row));
        qsizetype shown = 0;
        for (const Row& row : next) {
            if (!shownKeys.contains(keyOf(row))) continue;
            while (shown < rows_.size() && !nextKeys.contains(keyOf(rows_.at(shown)))) ++shown;
            if (shown == rows_.size() || !(keyOf(rows_.at(shown)) == keyOf(row))) return false;
            ++shown;
        }
        return true;
    }

    // Takes out each run of rows that left, from the end so rows above keep their numbers.
    void removeLeft(const QSet<Key>& nextKeys) {
        for (qsizetype last = rows_.size() - 1; last >= 0; --last) {
            if (nextKeys.contains(keyOf(rows_.at(last)))) continue;
            qsizetype first = last;
            while (first > 0 && !nextKeys.contains(keyOf(rows_.at(first - 1)))) --first;
            beginRemoveRows({}, int(first), int(last));
            rows_.remove(first, last - first + 1);
            endRemoveRows();
            last = first;
        }
    }

    // Puts in each run of rows that came, at the place it has in `next`.
    void insertCame(const QList<Row>& next) {
        for (qsizetype first = 0; first < next.size(); ++first) {
            if (first < rows_.size() && keyOf(rows_.at(first)) == keyOf(next.at(first))) continue;
            qsizetype end = first + 1;
            while (end < next.size() && (first >= rows_.size() || !(keyOf(next.at(end)) == keyOf(rows_.at(first)))))
                ++end;
            beginInsertRows({}, int(first), int(end) - 1);
            rows_.insert(first, end - first, Row{});
            std::copy(next.begin() + first, next.begin() + end, rows_.begin() + first);
            endInsertRows();
            first = end - 1;
        }
    }

    QList<Row> rows_;
};

}  // namespace tavlo::ui
