#include "vude/views/ZiboVudeWidgets.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "capabilities/AgendaSource.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "island/LiveActivity.h"
#include "island/MokuIslandModel.h"
#include "island/MokuNowPlaying.h"
#include "surfaces/HomeRules.h"
#include "ui/ColourRoles.h"
#include "ui/ElidedLabel.h"
#include "ui/FocusHandOff.h"
#include "ui/FocusRing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboWeather.h"
#include "vude/views/WidgetRules.h"

namespace tavlo::vude::views {
namespace {

using island::MokuHomeCard;
using Command = island::MokuNowPlaying::Command;

}  // namespace

// The tiles' scroll area: as high as the grid asks, and lower where the popover has less room on the screen.
class TileGridScroll : public QScrollArea {
public:
    TileGridScroll() {
        setFrameShape(QFrame::NoFrame);
        // The tiles' controls take the focus and are scrolled into view as they do; the frame itself is no stop on
        // Tab.
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void setGridHeight(int height) {
        height_ = height;
        setMaximumHeight(height);
        updateGeometry();
    }
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), height_}; }

private:
    int height_ = 0;
};

namespace {

// A widget's background: the ink at 0.045 in a rounded rectangle of 14.
class TileFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.045);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

QLabel* text(const QString& value, const QColor& colour, double points = 13, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::font(points, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// One line of a name that may be long (an event, a place): it ends in "…" within the tile.
QLabel* nameText(const QString& value, const QColor& colour) {
    auto* label = new ui::ElidedLabel(Qt::ElideRight);
    label->setFont(ui::font(13));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFullText(value);
    return label;
}

// The room a link keeps round its text for the ring the focus draws, having no frame to show it: the other lines of
// a tile stand this far in from the edge of its column, where a link stands, so the texts line up.
constexpr int kLinkInset = 5;
const char* const kLinkProperty = "tileLink";

QPushButton* textButton(const QString& title, const QColor& colour) {
    auto* button = new QPushButton(title);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty(kLinkProperty, true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; text-align: left; padding: 5px %2px; border: none; }")
            .arg(colour.name(QColor::HexArgb))
            .arg(kLinkInset));
    ui::showAccentFocusRing(*button, 5);
    return button;
}

QToolButton* symbolButton(const QString& symbol, const QString& help, const QColor& colour, int side = 16) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(ui::sharedSymbolIcon(symbol, side, colour));
    button->setIconSize(QSize(side, side));
    button->setObjectName(symbol);
    button->setToolTip(help);
    button->setAccessibleName(help);
    // A raised tool button shows no focus of its own.
    ui::showAccentFocusRing(*button, 6);
    return button;
}

// A line of a tile's column, standing in by a link's room unless it is a link.
QWidget* columnLine(QWidget* widget) {
    if (!widget->property(kLinkProperty).toBool()) widget->setContentsMargins(kLinkInset, 0, kLinkInset, 0);
    return widget;
}

QWidget* stacked(std::initializer_list<QWidget*> widgets, int spacing = 6) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // A link is as wide as its text, so its focus ring stands round the text, not across the tile.
    for (QWidget* widget : widgets)
        layout->addWidget(columnLine(widget), 0,
                          widget->property(kLinkProperty).toBool() ? Qt::AlignLeft : Qt::Alignment());
    layout->addStretch(1);
    return column;
}

}  // namespace

ZiboVudeWidgets::ZiboVudeWidgets(VudeWidgetsServices services, std::function<void()> close, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), close_(std::move(close)) {
    setObjectName(QStringLiteral("ZiboVudeWidgets"));
    setFixedWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);

    const QColor primary = palette().color(QPalette::WindowText);
    auto* header = new QHBoxLayout;
    headerSymbol_ = new QLabel;
    header->addWidget(headerSymbol_);
    headerTitle_ = text(core::localized("Widget’lar"), primary, 13, QFont::DemiBold);
    header->addWidget(headerTitle_);
    header->addStretch(1);
    settingsButton_ = symbolButton(QStringLiteral("gearshape"), core::localized("Widget ayarları"), primary);
    connect(settingsButton_, &QToolButton::clicked, this, [this] { services_.openWidgetSettings(QString()); });
    header->addWidget(settingsButton_);
    closeButton_ = symbolButton(QStringLiteral("xmark"), core::localized("Kapat"), primary, 13);
    connect(closeButton_, &QToolButton::clicked, this, [this] { close_(); });
    header->addWidget(closeButton_);
    layout->addLayout(header);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    tiles_ = new TileGridScroll;
    body_->addWidget(tiles_);
    paintHeader();

    // What the tiles show changes all day, while the popover is mostly closed: a closed one is built again as it opens,
    // not at each change, which would tell a screen reader of tiles nobody sees.
    rebuilds_ = new ui::AfterPressReleased(
        [this] {
            if (isVisible())
                rebuild();
            else
                stale_ = true;
        },
        this);
    const auto requestRebuild = [this] {
        if (isVisible())
            rebuilds_->request();
        else
            stale_ = true;
    };
    using Model = island::MokuIslandModel;
    for (auto signal : {&Model::batteryChanged, &Model::homeCardsChanged})
        connect(&services_.model, signal, this, requestRebuild);
    connect(&services_.media, &island::MokuNowPlaying::trackChanged, this, requestRebuild);
    connect(&services_.focus, &ZiboFocus::sessionChanged, this, requestRebuild);
    connect(&services_.weather, &ZiboWeather::nowChanged, this, requestRebuild);
    connect(&services_.weather, &ZiboWeather::placeChanged, this, requestRebuild);
    connect(&services_.weather, &ZiboWeather::statusChanged, this, requestRebuild);
    connect(&services_.preferences, &core::Preferences::changed, this, [requestRebuild](const QString& key) {
        if (key.startsWith(QStringLiteral("mokuHomeCard."))) requestRebuild();
    });
    if (services_.followCalendar) services_.followCalendar(this, requestRebuild);
    rebuild();
}

QStringList ZiboVudeWidgets::tileTitles() const {
    return titles_;
}

int ZiboVudeWidgets::gridHeight() const {
    return gridHeight_;
}

void ZiboVudeWidgets::paintHeader() {
    const QColor primary = palette().color(QPalette::WindowText);
    headerSymbol_->setPixmap(ui::symbolPixmap(QStringLiteral("square.grid.2x2"), QSizeF(16, 16), primary, 2));
    QPalette title = headerTitle_->palette();
    title.setColor(QPalette::WindowText, primary);
    headerTitle_->setPalette(title);
    settingsButton_->setIcon(ui::sharedSymbolIcon(QStringLiteral("gearshape"), 16, primary));
    closeButton_->setIcon(ui::sharedSymbolIcon(QStringLiteral("xmark"), 13, primary));
}

void ZiboVudeWidgets::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The tiles and the header hold colours of the palette they were made in; the view outlives a change of
    // scheme, as the popover keeps it from one opening to the next.
    if (event->type() != QEvent::PaletteChange) return;
    paintHeader();
    rebuilds_->request();
}

void ZiboVudeWidgets::rebuild() {
    delete emptyState_;
    focusClock_ = nullptr;
    titles_.clear();
    const QList<widgetRules::Tile> tiles = widgetRules::visibleTiles(services_.preferences);
    gridHeight_ = widgetRules::gridHeight(int(tiles.size()));
    if (tiles.isEmpty()) {
        tiles_->hide();
        delete tiles_->takeWidget();
        emptyState_ = emptyState();
        place(emptyState_);
        return;
    }
    // The scroll area is kept from one set of tiles to the next: only the grid is new.
    auto* grid = new QWidget;
    grid->setAutoFillBackground(false);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(12);
    gridLayout->setVerticalSpacing(12);
    const int columns = widgetRules::columns(int(tiles.size()));
    for (int index = 0; index < tiles.size(); ++index) {
        const widgetRules::Tile& tile = tiles[index];
        QWidget* content = nullptr;
        switch (tile.card) {
            case MokuHomeCard::music:
                content = music();
                break;
            case MokuHomeCard::today:
                content = calendar();
                break;
            case MokuHomeCard::focus:
                content = focus();
                break;
            case MokuHomeCard::weather:
                content = weather();
                break;
            case MokuHomeCard::status:
                content = battery();
                break;
        }
        titles_.append(tile.title);
        gridLayout->addWidget(this->tile(tile.title, tile.symbol, content), index / columns, index % columns,
                              Qt::AlignTop);
    }
    for (int column = 0; column < columns; ++column) gridLayout->setColumnStretch(column, 1);
    gridLayout->setRowStretch((int(tiles.size()) + columns - 1) / columns, 1);
    tiles_->setGridHeight(gridHeight_);
    tiles_->setWidget(grid);
    place(tiles_);
}

void ZiboVudeWidgets::place(QWidget* content) {
    if (body_->indexOf(content) < 0) body_->addWidget(content);
    // Added to a shown popover, the tiles would only be shown and laid out on a later turn: a press arriving
    // meanwhile, as the one whose activation made them anew, would fall on the empty popover.
    content->show();
    layout()->activate();
    updateFocusClock();
}

void ZiboVudeWidgets::handFocusToSessionButton(QWidget& button) {
    // Starting or ending the session makes the tiles anew: the keyboard goes to the button that took the used one's
    // place, which ends or starts the session again.
    ui::handFocusOnLoss(button, *this, [this] {
        for (const QString& name : {QStringLiteral("focusStart"), QStringLiteral("focusFinish")})
            if (auto* button = findChild<QWidget*>(name)) return button;
        return static_cast<QWidget*>(nullptr);
    });
}

QWidget* ZiboVudeWidgets::tile(const QString& title, const QString& symbol, QWidget* content) {
    auto* frame = new TileFrame;
    frame->setObjectName(QStringLiteral("widgetTile"));
    frame->setMinimumHeight(154);
    frame->setMinimumWidth(10);
    auto* layout = new QVBoxLayout(frame);
    // 14 to the text; the content's column keeps the rest, as room for its links' rings.
    layout->setContentsMargins(14 - kLinkInset, 14, 14 - kLinkInset, 14);
    layout->setSpacing(10);
    const QColor accentText = services_.appearance.accentText();
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(kLinkInset, 0, kLinkInset, 0);
    heading->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(ui::symbolPixmap(symbol, QSizeF(14, 14), accentText, 2));
    heading->addWidget(icon);
    heading->addWidget(text(title, accentText, 13, QFont::DemiBold), 1);
    layout->addLayout(heading);
    layout->addWidget(content, 1);
    return frame;
}

QWidget* ZiboVudeWidgets::music() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor accentText = services_.appearance.accentText();
    const auto& track = services_.media.track();
    auto* title = text(track ? track->title : QStringLiteral("Şu an müzik çalmıyor"), primary);
    title->setObjectName(QStringLiteral("trackTitle"));
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    const bool playing = track && track->playing;
    auto* previous = symbolButton(QStringLiteral("backward.fill"),
                                  island::MokuNowPlaying::commandTitle(Command::previous, playing), accentText);
    auto* playPause = symbolButton(widgetRules::playPauseSymbol(track),
                                   island::MokuNowPlaying::commandTitle(Command::playPause, playing), accentText);
    auto* next = symbolButton(QStringLiteral("forward.fill"),
                              island::MokuNowPlaying::commandTitle(Command::next, playing), accentText);
    auto& media = services_.media;
    connect(previous, &QToolButton::clicked, this, [&media] { media.send(Command::previous); });
    connect(next, &QToolButton::clicked, this, [&media] { media.send(Command::next); });
    // The track is read when pressed: without one the player is opened instead.
    connect(playPause, &QToolButton::clicked, this, [&media] {
        if (media.track())
            media.send(Command::playPause);
        else
            media.openPlayer();
    });
    row->addWidget(previous);
    row->addWidget(playPause);
    row->addWidget(next);
    row->addStretch(1);
    return stacked({title, controls}, 10);
}

QWidget* ZiboVudeWidgets::calendar() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette());
    const QDateTime now = services_.clock.now().toLocalTime();
    auto* date = text(QLocale().toString(now.date(), QStringLiteral("dddd d MMM")), secondary);
    date->setObjectName(QStringLiteral("today"));
    const capabilities::AgendaState state = services_.calendar.state();
    if (!state.available()) {
        auto* open = textButton(core::localized("Takvim erişimini aç"), services_.appearance.accentText());
        // The page opens at its calendar access section, which lies below the widgets' switches.
        connect(open, &QPushButton::clicked, this,
                [this] { services_.openWidgetSettings(QStringLiteral("calendarAccess")); });
        return stacked({date, open});
    }
    const QList<capabilities::AgendaEntry> upcoming = surfaces::home::upcoming(state.items, now);
    if (upcoming.isEmpty()) return stacked({date, text(core::localized("Yaklaşan etkinlik yok"), secondary)});
    auto* column = stacked({date});
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    for (int index = 0; index < std::min<qsizetype>(2, upcoming.size()); ++index) {
        auto* entry = nameText(upcoming[index].title, primary);
        entry->setObjectName(QStringLiteral("upcomingEntry"));
        layout->insertWidget(layout->count() - 1, columnLine(entry));
    }
    return column;
}

QWidget* ZiboVudeWidgets::focus() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette());
    const QColor accentText = services_.appearance.accentText();
    ZiboFocus& session = services_.focus;
    if (session.isActive()) {
        focusClock_ = text(QString(), primary, 22, QFont::DemiBold);
        focusClock_->setObjectName(QStringLiteral("focusClock"));
        // Digits of one width, so the ticking clock stands still.
        focusClock_->setFont(ui::monospacedFont(22, QFont::DemiBold));
        auto* finish = textButton(core::localized("Bitir"), accentText);
        finish->setObjectName(QStringLiteral("focusFinish"));
        connect(finish, &QPushButton::clicked, this, [&session] { session.finish(false); });
        handFocusToSessionButton(*finish);
        return stacked({focusClock_, finish}, 8);
    }
    auto* today = text(core::localized("Bugün %1 dk").arg(session.todayMinutes()), secondary);
    today->setObjectName(QStringLiteral("focusToday"));
    auto* start = new QPushButton(core::localized("25 dk başlat"));
    start->setObjectName(QStringLiteral("focusStart"));
    start->setIcon(ui::sharedSymbolIcon(QStringLiteral("play.fill"), 12, accentText));
    QColor capsule = ZiboVudeAppearance::accent();
    capsule.setAlphaF(0.15);
    start->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 15px;"
                                        " padding: 7px 12px; }")
                             .arg(accentText.name(QColor::HexArgb), capsule.name(QColor::HexArgb)));
    ui::showAccentFocusRing(*start, 15);
    connect(start, &QPushButton::clicked, this, [&session] { session.start(25, QString()); });
    handFocusToSessionButton(*start);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(start);
    rowLayout->addStretch(1);
    return stacked({today, row}, 10);
}

QWidget* ZiboVudeWidgets::weather() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette());
    const auto now = services_.weather.now();
    // A place is known but its weather did not come (no network, or the service failed): asking for a place again
    // would send the user where nothing is wrong.
    if (!now && services_.weather.status() == ZiboWeather::Status::failed) {
        auto* failed = text(core::localized("Hava durumu alınamadı."), secondary);
        failed->setObjectName(QStringLiteral("weatherFailed"));
        return stacked({failed});
    }
    if (!now) {
        auto* choose = textButton(core::localized("Konum veya şehir seç"), services_.appearance.accentText());
        connect(choose, &QPushButton::clicked, this,
                [this] { services_.openWidgetSettings(QStringLiteral("cityRow")); });
        return stacked({choose});
    }
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* temperature = text(QStringLiteral("%1°").arg(now->temperature), primary, 26, QFont::DemiBold);
    temperature->setObjectName(QStringLiteral("temperature"));
    rowLayout->addWidget(temperature);
    auto* place = nameText(services_.weather.place(), secondary);
    place->setObjectName(QStringLiteral("weatherPlace"));
    rowLayout->addWidget(place, 1);
    return stacked({row, text(ZiboWeather::description(now->code), secondary)});
}

QWidget* ZiboVudeWidgets::battery() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette());
    const auto& battery = services_.model.battery();
    if (!battery) return stacked({text(core::localized("Pil bilgisi alınamadı"), secondary)});
    auto* percent = text(QStringLiteral("%") + QString::number(battery->percent), primary, 26, QFont::DemiBold);
    percent->setObjectName(QStringLiteral("batteryPercent"));
    auto* status = text(widgetRules::batteryStatus(*battery), secondary);
    status->setObjectName(QStringLiteral("batteryStatus"));
    return stacked({percent, status});
}

QWidget* ZiboVudeWidgets::emptyState() {
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = ui::roleColour(ui::ColourRole::secondaryText, palette());
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyWidgets"));
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(0, 24, 0, 24);
    layout->setSpacing(12);
    auto* symbol = new QLabel;
    symbol->setPixmap(ui::symbolPixmap(QStringLiteral("square.grid.2x2"), QSizeF(30, 30), secondary, 2));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    layout->addWidget(text(core::localized("Henüz görünür widget yok"), primary, 13, QFont::Medium), 0,
                      Qt::AlignHCenter);
    auto* choose = textButton(core::localized("Widget seç"), services_.appearance.accentText());
    choose->setObjectName(QStringLiteral("chooseWidgets"));
    connect(choose, &QPushButton::clicked, this, [this] { services_.openWidgetSettings(QString()); });
    layout->addWidget(choose, 0, Qt::AlignHCenter);
    return empty;
}

void ZiboVudeWidgets::updateFocusClock() {
    if (focusClock_ == nullptr) {
        tick_.cancel();
        return;
    }
    focusClock_->setText(island::liveActivity::clock(services_.focus.remaining()));
    if (isVisible() && !tick_.isActive())
        tick_ = services_.scheduler.repeating(std::chrono::seconds(1), this, [this] { updateFocusClock(); });
}

void ZiboVudeWidgets::showEvent(QShowEvent*) {
    if (std::exchange(stale_, false)) rebuild();
    // Each showing asks only for what is stale; music, focus and battery keep themselves current.
    if (island::homeCards::isOn(MokuHomeCard::weather, services_.preferences)) services_.weather.refreshIfNeeded();
    if (island::homeCards::isOn(MokuHomeCard::today, services_.preferences))
        services_.calendar.refresh(services_.clock.now());
    updateFocusClock();
}

void ZiboVudeWidgets::hideEvent(QHideEvent*) {
    tick_.cancel();
}

}  // namespace tavlo::vude::views
