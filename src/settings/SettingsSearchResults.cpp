#include "settings/SettingsSearchResults.h"

#include <QListView>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/PageFrame.h"
#include "settings/SearchResultDelegate.h"
#include "settings/SearchResultModel.h"
#include "settings/SettingsView.h"
#include "ui/KeyboardHabits.h"
#include "ui/OpeningListView.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"

namespace tavlo::settings {
namespace {

// The rows on the card, exactly as tall as they are: the page frame around
// them scrolls, never the list.
class ResultList : public ui::OpeningListView {
public:
    explicit ResultList(QWidget* parent) : ui::OpeningListView(parent) {
        setObjectName(QStringLiteral("resultList"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setResizeMode(QListView::Adjust);
        setSelectionMode(QAbstractItemView::NoSelection);
        setMouseTracking(true);
        viewport()->setAutoFillBackground(false);
        viewport()->setCursor(Qt::PointingHandCursor);
        setItemDelegate(new SearchResultDelegate(this));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        int height = 0;
        for (int row = 0; row < model()->rowCount(); ++row)
            height += SearchResultDelegate::rowHeight(model()->index(row, 0), width);
        return height;
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QListView::resizeEvent(event);
        const int height = heightForWidth(width());
        if (height != this->height()) setFixedHeight(height);
    }
};

}  // namespace

QWidget* buildSearchResults(SettingsView& view, const QList<SettingsPage>& pages) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("searchResults"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (pages.isEmpty()) {
        auto* none = ui::kit::wrappingLabel(
            core::localized("Bu aramayla eşleşen ayar yok. Ses, kısayol veya hesap gibi bir sözcük dene."),
            ui::font(12), ui::ColourRole::secondaryText, holder);
        none->setObjectName(QStringLiteral("noResults"));
        none->setContentsMargins(0, 16, 0, 16);
        column->addWidget(none);
    } else {
        auto* card = new ui::kit::SettingsCard(holder);
        auto* list = new ResultList(card);
        auto* model = new SearchResultModel(pages, list);
        list->setModel(model);
        list->setAccessibleName(core::localized("Arama sonuçları"));
        // The page found opens with the keys on its first control, where the results' list they were in has gone.
        const auto open = [&view, model](const QModelIndex& index) {
            view.select(model->page(index.row()));
            // Once the page shows, which its layout does on the next turn.
            QMetaObject::invokeMethod(
                &view,
                [&view] {
                    if (QWidget* page = view.content()) ui::focusFirstControl(*page);
                },
                Qt::QueuedConnection);
        };
        QObject::connect(list, &ui::OpeningListView::opened, &view, open);
        card->addWidget(list);
        column->addWidget(card);
    }
    column->addStretch(1);
    return scrollingFrame(holder);
}

}  // namespace tavlo::settings
