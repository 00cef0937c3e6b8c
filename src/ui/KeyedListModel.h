#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>

namespace tavlo::ui {

// A list model whose rows carry a key that stays with them. `setRows` takes
// the new list and tells views only what changed: rows that left are removed,
// rows that came are inserted where they stand, a row whose content changed
// is updated in place; the model resets only when two rows share a key, so a view keeps its selection and scroll place
// and never lays out the untouched rows again. A row that moved is taken out and put in again.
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
        if (nextKeys.size() != next.size()) {
            beginResetModel();
            rows_ = std::move(next);
            endResetModel();
            return;
        }
        removeRowsOutside(staying(next, nextKeys));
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
    // The most rows both lists hold that keep their order: the longest run of
    // shown rows, in `next`'s order, whose shown places rise. The other kept
    // rows moved: they are taken out and put in again at their new place.
    QSet<Key> staying(const QList<Row>& next, const QSet<Key>& nextKeys) const {
        QHash<Key, qsizetype> shownAt;
        for (qsizetype row = 0; row < rows_.size(); ++row)
            if (nextKeys.contains(keyOf(rows_.at(row)))) shownAt.insert(keyOf(rows_.at(row)), row);
        QList<qsizetype> places;
        QList<Key> keys;
        for (const Row& row : next)
            if (const auto found = shownAt.constFind(keyOf(row)); found != shownAt.constEnd()) {
                places.append(*found);
                keys.append(keyOf(row));
            }
        // tails[k]: where in `places` the smallest end of a rising run of k + 1 stands.
        QList<qsizetype> tails, before(places.size(), -1);
        for (qsizetype i = 0; i < places.size(); ++i) {
            const auto at = std::lower_bound(tails.begin(), tails.end(), places.at(i),
                                             [&](qsizetype tail, qsizetype place) { return places.at(tail) < place; });
            if (at != tails.begin()) before[i] = *(at - 1);
            if (at == tails.end())
                tails.append(i);
            else
                *at = i;
        }
        QSet<Key> stay;
        for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before.at(i)) stay.insert(keys.at(i));
        return stay;
    }

    // Takes out each run of rows not staying, from the end so rows above keep their numbers.
    void removeRowsOutside(const QSet<Key>& stay) {
        for (qsizetype last = rows_.size() - 1; last >= 0; --last) {
            if (stay.contains(keyOf(rows_.at(last)))) continue;
            qsizetype first = last;
            while (first > 0 && !stay.contains(keyOf(rows_.at(first - 1)))) --first;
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
