#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "pocket/PocketItem.h"
#include "surfaces/IslandPocketTile.h"
#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/SurfaceMenu.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace tavlo::island {
class MokuIslandModel;
}

namespace tavlo::surfaces {

class IslandControls;
class IslandSearchField;
class MeetButton;
class PocketChip;
class PocketGrid;

struct PocketViewServices {
    SurfaceEnvironment environment;
    island::MokuIslandModel& model;
    IslandControls& island;
    pocket::PocketStore& pocket;
    pocket::PocketActions& actions;
};

// The compact drawer surface: the drawers' chips with a search and an add
// menu, a composer that opens for a link or note or a new drawer's name, and
// the selected drawer's items as tiles (or a dashed empty state). The
// selection is the island model's, the drawers and items the store's; the
// view keeps only what the user types. Main thread.
class MokuIslandPocketView : public QWidget {
    Q_OBJECT
public:
    enum class Composer { text, drawer };

    explicit MokuIslandPocketView(PocketViewServices services, QWidget* parent = nullptr);

    // The grid's items: the selected drawer's, pinned first, filtered by the search.
    QList<pocket::PocketItem> items() const;
    QString drawerName() const;
    QList<PocketChip*> chips() const;
    IslandSearchField* searchField() const { return search_; }
    PocketGrid* grid() const { return grid_; }
    // The empty state's title ("Bu çekmece boş", "Sonuç yok"); empty while the grid shows.
    QString emptyTitle() const;
    QList<MenuEntry> addMenuEntries() const;

    std::optional<Composer> composing() const { return composing_; }
    void startComposing(Composer kind);
    void closeComposer();
    QLineEdit* entry() const { return entry_; }
    MeetButton* confirmButton() const { return confirm_; }
    // The reason the last link or note, or drawer name, was not taken; empty when none.
    QString composerError() const;
    void commit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTopRow();
    QWidget* makeComposer(Composer kind);
    void rebuildChips();
    void refresh();
    void refreshComposer();
    void showVisibleTiles();
    void recordChipFrames();
    void refuse(const QString& reason);

    PocketViewServices services_;
    std::optional<Composer> composing_;
    QWidget* chipRow_ = nullptr;
    QScrollArea* chipScroll_ = nullptr;
    IslandSearchField* search_ = nullptr;
    QWidget* composer_ = nullptr;
    QLineEdit* entry_ = nullptr;
    MeetButton* confirm_ = nullptr;
    QLabel* composerError_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QScrollArea* gridScroll_ = nullptr;
    PocketGrid* grid_ = nullptr;
    class PocketEmptyState* empty_ = nullptr;
};

}  // namespace tavlo::surfaces
