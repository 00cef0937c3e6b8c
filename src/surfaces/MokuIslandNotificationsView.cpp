#include "surfaces/MokuIslandNotificationsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/Dates.h"
#include "core/Localization.h"
#include "notifications/LocalNotificationInbox.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/HoverButton.h"
#include "surfaces/InkWash.h"
#include "surfaces/IslandCard.h"
#include "surfaces/NoticeList.h"
#include "surfaces/SurfaceText.h"
#include "ui/AfterPressReleased.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SpokenNotice.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

QString noNoticesText() {
    return core::localized("Henüz bildirim yok");
}

using namespace std::chrono_literals;
using notifications::MokuNotificationRow;

constexpr int historyLimit = 40, currentCardWidth = 300;

// A row of "Şimdi": the badge, the title and detail, and the count from 2 on.
class CurrentRow : public HoverButton {
public:
    CurrentRow(ui::Appearance& appearance, const MokuNotificationRow& row) : HoverButton(appearance) {
        const bool isDark = appearance.dark();
        setObjectName(row.id);
        setAccessibleName(row.title);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(9);
        auto* badge = new QWidget;
        badge->setFixedSize(24, 24);
        badgeSymbol_ = notices::symbol(row);
        layout->addWidget(badge, 0, Qt::AlignTop);
        badge_ = badge;
        auto* texts = column(nullptr, 2);
        auto* title = ui::textLabel(row.title, 12, QFont::DemiBold, ui::colors::ink(isDark));
        texts->addWidget(title);
        auto* detail = ui::textLabel(row.detail, 11, QFont::Normal, ui::colors::secondary(isDark));
        detail->setWordWrap(true);
        detail->setMaximumHeight(2 * detail->fontMetrics().lineSpacing());
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        if (row.count >= 2) {
            auto* count = ui::textLabel(QString::number(row.count), 11, QFont::Bold, ui::colors::accentText(isDark));
            count->setObjectName(QStringLiteral("count"));
            layout->addWidget(count, 0, Qt::AlignTop);
        }
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 11, 11);
        painter.fillPath(background, ui::colors::ink(dark(), 0.06));
        const QRectF tile = QRectF(badge_->geometry());
        QPainterPath badge;
        badge.addRoundedRect(tile, 7, 7);
        painter.fillPath(badge, ui::colors::accent());
        const double side = ui::symbolSide(11);
        ui::drawSymbol(painter, badgeSymbol_, QRectF(tile.center() - QPointF(side, side) / 2, QSizeF(side, side)),
                       ui::colors::accentInk());
    }

private:
    QWidget* badge_ = nullptr;
    QString badgeSymbol_;
};

QLabel* heading(const QString& text, bool dark) {
    return ui::textLabel(QLocale().toUpper(text), 11, QFont::DemiBold, ui::colors::secondary(dark));
}

// Rows added to a shown list appear at once, not on the next turn, so a tick never draws an empty card.
void showNow(QVBoxLayout* layout) {
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget()) widget->show();
    layout->activate();
}

}  // namespace

MokuIslandNotificationsView::MokuIslandNotificationsView(NotificationsServices services, bool compact, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), compact_(compact) {
    setObjectName(QStringLiteral("MokuIslandNotificationsView"));
    column(this, 0)->addWidget(compact_ ? makeCompact() : makeLegacy());
    refreshes_ = new ui::AfterPressReleased([this] { refresh(); }, this);
    const auto requestRefresh = [this] { refreshes_->request(); };
    connect(&services_.inbox, &notifications::LocalNotificationInbox::entriesChanged, this, requestRefresh);
    connect(&services_.history, &notifications::NotificationHistorySource::notificationHistoryChanged, this,
            requestRefresh);
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this] {
        if (list_) list_->viewport()->update();
        refreshes_->request();
    });
    // Only "Şimdi" reads the time: the task timer's row shows once its deadline passed. A row held under the pointer
    // stays until its release, or the click is lost.
    if (!compact_) {
        currentRefreshes_ = new ui::AfterPressReleased([this] { refreshCurrent(); }, this);
        ticker_ = new FrameTicker(
            this, services_.environment.scheduler, 2s, [] { return true; }, [this] { currentRefreshes_->request(); });
    }
    refresh();
}

QListView* MokuIslandNotificationsView::list() const {
    return list_;
}

const QList<notices::UnifiedNotice>& MokuIslandNotificationsView::unified() const {
    static const QList<notices::UnifiedNotice> none;
    return model_ ? model_->notices() : none;
}

bool MokuIslandNotificationsView::ticking() const {
    return ticker_ && ticker_->isRunning();
}

void MokuIslandNotificationsView::activate(const notices::UnifiedNotice& notice) {
    if (notice.entry) services_.inbox.markViewed(notice.entry->id);
    if (notice.applicationURL) services_.openApplication(*notice.applicationURL);
}

void MokuIslandNotificationsView::activate(const MokuNotificationRow& row) {
    if (row.content)
        services_.inbox.markViewed(row.content->id);
    else if (row.id == QLatin1String("voice-timer"))
        services_.clearTimer();
}

QWidget* MokuIslandNotificationsView::makeCompact() {
    auto* page = new QWidget;
    auto* pageColumn = column(page, 6);
    // A journal that cannot be saved loses the history it shows: said above the list.
    saveError_ = ui::errorCaption(QString(), page);
    saveError_->setObjectName(QStringLiteral("historySaveError"));
    saveError_->setTextFormat(Qt::PlainText);
    saveError_->hide();
    pageColumn->addWidget(saveError_);
    auto* stackPage = new QWidget;
    pageColumn->addWidget(stackPage, 1);
    compactStack_ = new QStackedLayout(stackPage);
    model_ = new NoticeListModel(this);
    list_ = new NoticeListView;
    list_->setObjectName(QStringLiteral("noticeList"));
    list_->setAccessibleName(core::localized("Bildirimler"));
    list_->setModel(model_);
    list_->setItemDelegate(new NoticeDelegate(services_.environment.appearance, services_.workspace, list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(list_, &NoticeListView::chosen, this,
            // A copy: marking it viewed replaces the model's list.
            [this](const QModelIndex& index) { activate(notices::UnifiedNotice(model_->notice(index.row()))); });

    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("noNotices"));
    auto* emptyLayout = new QHBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 24, 0, 24);
    emptyLayout->setSpacing(6);
    const bool dark = services_.environment.appearance.dark();
    emptyLayout->addWidget(
        new ui::SymbolView(QStringLiteral("bell.slash"), ui::symbolSide(13), ui::colors::secondary(dark)));
    emptyLayout->addWidget(ui::textLabel(noNoticesText(), 13, QFont::Normal, ui::colors::secondary(dark)));
    emptyLayout->addStretch();
    auto* emptyPage = new QWidget;
    auto* emptyColumn = column(emptyPage, 0);
    emptyColumn->addWidget(empty);
    emptyColumn->addStretch();
    compactStack_->addWidget(list_);
    compactStack_->addWidget(emptyPage);
    return page;
}

QWidget* MokuIslandNotificationsView::makeLegacy() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* now = legacyCard(core::localized("Şimdi"), currentColumn_);
    now->setFixedWidth(currentCardWidth);
    row->addWidget(now, 0);
    row->addWidget(legacyCard(core::localized("Geçmiş"), historyColumn_), 1);
    return page;
}

QWidget* MokuIslandNotificationsView::legacyCard(const QString& title, QVBoxLayout*& rows) {
    auto* content = new QWidget;
    auto* layout = column(content, 8);
    layout->addWidget(heading(title, services_.environment.appearance.dark()));
    auto* list = new QWidget;
    rows = column(list, 6);
    layout->addWidget(quietScrollArea(list), 1);
    return new IslandCard(services_.environment.appearance, 12, content);
}

// An empty list gives the keyboard nothing to land on, so a screen reader's user would hear nothing of it: the
// popover says that there is nothing as it opens.
void MokuIslandNotificationsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (compact_ && compactStack_->currentIndex() == 1) ui::announce(*this, noNoticesText());
}

void MokuIslandNotificationsView::refresh() {
    if (compact_) {
        const auto history = notices::history(services_.history.notificationMessages());
        list_->keepRowThrough([&] {
            model_->setNotices(
                notices::unified(services_.inbox.entries(), history, services_.sources(), services_.folders));
        });
        compactStack_->setCurrentIndex(model_->rowCount() > 0 ? 0 : 1);
        const std::optional<QString> saveError = services_.history.notificationHistoryError();
        ui::setWrappedText(*saveError_, saveError.value_or(QString()));
        saveError_->setVisible(saveError.has_value());
        return;
    }
    refreshCurrent();
    refreshHistory();
}

void MokuIslandNotificationsView::refreshCurrent() {
    currentRows_ = notices::current(services_.inbox.entries(), services_.notices(),
                                    services_.timerRows(services_.environment.clock.now()));
    clearLater(currentColumn_);
    const bool dark = services_.environment.appearance.dark();
    if (currentRows_.isEmpty()) {
        auto* empty = ui::textLabel(core::localized("Yeni bildirim yok. Sen işlerine odaklanabilirsin."), 12,
                                    QFont::Normal, ui::colors::secondary(dark));
        empty->setWordWrap(true);
        currentColumn_->addWidget(empty);
    }
    for (const MokuNotificationRow& row : currentRows_) {
        auto* button = new CurrentRow(services_.environment.appearance, row);
        connect(button, &QAbstractButton::clicked, this, [this, row] { activate(row); });
        currentColumn_->addWidget(button);
    }
    currentColumn_->addStretch(1);
    showNow(currentColumn_);
}

void MokuIslandNotificationsView::refreshHistory() {
    clearLater(historyColumn_);
    const bool dark = services_.environment.appearance.dark();
    const auto history = notices::history(services_.history.notificationMessages()).mid(0, historyLimit);
    if (history.isEmpty()) {
        historyColumn_->addWidget(ui::textLabel(core::localized("Bildirim geçmişi burada birikir."), 12, QFont::Normal,
                                                ui::colors::secondary(dark)));
    }
    for (const auto& message : history) {
        auto* item = new InkWash(services_.environment.appearance, 0.05, 10);
        item->setObjectName(message.id);
        auto* layout = column(item, 2);
        layout->setContentsMargins(10, 7, 10, 7);
        auto* text = ui::textLabel(message.text, 12, QFont::Normal, ui::colors::ink(dark));
        text->setWordWrap(true);
        text->setMaximumHeight(3 * text->fontMetrics().lineSpacing());
        layout->addWidget(text);
        layout->addWidget(ui::textLabel(core::abbreviatedDateTime(message.createdAt), 10.5, QFont::Normal,
                                        ui::colors::secondary(dark)));
        historyColumn_->addWidget(item);
    }
    historyColumn_->addStretch(1);
    showNow(historyColumn_);
}

}  // namespace tavlo::surfaces
