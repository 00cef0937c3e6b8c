#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QWidget>

#include "launcher/Item.h"
#include "onboarding/welcome/ChosenFileList.h"
#include "onboarding/welcome/FavoriteChoices.h"
#include "onboarding/welcome/WelcomeServices.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;

namespace tavlo::onboarding::welcome {

class SymbolLabel;

// The offered applications as tiles: the name, its icon (fetched when a tile
// is first painted) and whether the account's favourites hold its path.
class ApplicationTiles : public QAbstractListModel {
    Q_OBJECT
public:
    ApplicationTiles(WelcomeContext& context, QObject* parent = nullptr);

    void setOffers(QList<launcher::Item> offers);
    const QList<launcher::Item>& offers() const { return offers_; }
    // Ticks or unticks the tile's application.
    void toggle(int row);
    // Tells the tiles whose tick the account's favourites changed, and only those: the profile is read again after
    // each change, most often with no new favourite.
    void favouritesChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Tiles are checkable: setting the check state ticks or unticks the tile.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    WelcomeContext& context_;
    QList<launcher::Item> offers_;
    // The favourites as the tiles were last told them.
    QSet<QString> toldFavourites_;
    mutable QHash<QString, QIcon> icons_;
};

// Step 4: files and folders for the drawer and installed applications to keep
// at hand. It only records the choices in the account; the save hands them on.
class DrawerPage : public QWidget {
    Q_OBJECT
public:
    DrawerPage(WelcomeContext& context, QWidget* parent = nullptr);

    QAbstractButton* addTile() const { return add_; }
    // The chosen files and folders, in the account's order.
    ChosenFileView* chosenFiles() const { return chosenList_; }
    QLineEdit* searchField() const { return search_; }
    QListView* grid() const { return grid_; }
    ApplicationTiles* tiles() const { return tiles_; }
    SymbolLabel* emptyState() const { return empty_; }
    // Where the chosen files and folders go.
    SymbolLabel* moveNotice() const { return moveNotice_; }

private:
    void followChosen();
    void offer();
    void addChosen(const QList<QUrl>& urls);

    WelcomeContext& context_;
    FavoriteChoices choices_ = FavoriteChoices::fromEnvironment();
    SymbolLabel* moveNotice_;
    QAbstractButton* add_;
    ChosenFileModel* chosen_;
    ChosenFileView* chosenList_;
    QLineEdit* search_;
    QListView* grid_;
    ApplicationTiles* tiles_;
    SymbolLabel* empty_;
};

}  // namespace tavlo::onboarding::welcome
