#include "settings/SearchResultModel.h"

namespace tavlo::settings {

SearchResultModel::SearchResultModel(QList<SettingsPage> pages, QObject* parent)
    : QAbstractListModel(parent), pages_(std::move(pages)) {}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(pages_.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= pages_.size()) return {};
    const SettingsPage page = pages_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return page::title(page);
        case Qt::AccessibleDescriptionRole:
            return page::subtitle(page);
        case symbolRole:
            return page::tileSymbol(page);
        default:
            return {};
    }
}

}  // namespace tavlo::settings
