#pragma once

#include <QAbstractListModel>
#include <QList>

#include "settings/SettingsPageCatalogue.h"

namespace tavlo::settings {

// The pages a settings search found, one row each: its title as the display
// text, its subtitle as the accessible description, its tile's symbol.
class SearchResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int symbolRole = Qt::UserRole + 1;

    explicit SearchResultModel(QList<SettingsPage> pages, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    SettingsPage page(int row) const { return pages_.at(row); }
    // The row of `page`, or -1 when the search did not find it.
    int row(SettingsPage page) const { return int(pages_.indexOf(page)); }

private:
    QList<SettingsPage> pages_;
};

}  // namespace tavlo::settings
