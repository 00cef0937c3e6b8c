#include "surfaces/MokuIslandHome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "capabilities/AgendaSource.h"
#include "core/Localization.h"
#include "island/IslandNeighbours.h"
#include "island/MokuIslandModel.h"
#include "island/MokuNowPlaying.h"
#include "surfaces/HomeRules.h"
#include "surfaces/IslandCard.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LaterViews.h"
#include "surfaces/LiveRow.h"
#include "surfaces/MediaButton.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/TrackProgress.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SoftShadow.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"

namespace tavlo::surfaces {

using island::MokuHomeCard;

namespace {

// The track's cover, 46 × 46 with rounded corners and a shadow, or the note
// symbol on a faint accent; a click opens the player.
class Artwork : public QWidget {
public:
    Artwork(QImage image, bool dark, std::function<void()> open)
        : image_(std::move(image)), dark_(dark), open_(std::move(open)) {
        setFixedSize(46 + 12, 46 + 12);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF square(6, 3, 46, 46);
        QPainterPath shape;
        shape.addRoundedRect(square, 10, 10);
        ui::paintPathShadow(painter, shape, ui::colors::shadow(0.4), 6, QPointF(0, 3));
        painter.setClipPath(shape);
        if (image_.isNull()) {
            painter.fillPath(shape, ui::colors::withOpacity(ui::colors::accent(), 0.25));
            const double side = ui::symbolSide(16);
            ui::drawSymbol(painter, QStringLiteral("music.note"),
                           QRectF(square.center() - QPointF(side, side) / 2, QSizeF(side, side)),
                           ui::colors::accentText(dark_));
            return;
        }
        const QSizeF scaled = QSizeF(image_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(square.center() - QPointF(scaled.width(), scaled.height()) / 2, scaled), image_);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) open_();
    }

private:
    QImage image_;
    bool dark_;
    std::function<void()> open_;
};

// The accent bar beside an agenda entry.
class EntryBar : public QWidget {
public:
    EntryBar() { setFixedSize(3, 26); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(rect()), 1.5, 1.5);
        painter.fillPath(bar, ui::colors::accent());
    }
};

QLabel* wrapping(QLabel* label) {
    label->setWordWrap(true);
    return label;
}

}  // namespace

MokuIslandHome::MokuIslandHome(HomeServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), layout_(column(this, 0)) {
    using Model = island::MokuIslandModel;
    for (auto signal : {&Model::focusPanelChanged, &Model::homeCardsChanged, &Model::musicEnabledChanged,
                        &Model::activityChanged, &Model::notificationCountChanged, &Model::batteryChanged})
        connect(&services_.model, signal, this, [this] { refresh(); });
    connect(&services_.media, &island::MokuNowPlaying::trackChanged, this, [this] { refresh(); });
    connect(&services_.media, &island::MokuNowPlaying::artworkChanged, this, [this] { refresh(); });
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this] { refresh(); });
    refresh();
}

void MokuIslandHome::refresh() {
    // A click inside the old body may be what refreshes it.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = makeBody();
    layout_->addWidget(body_);
}

QWidget* MokuIslandHome::makeBody() {
    const island::MokuIslandModel& model = services_.model;
    switch (home::body(model.focusPanel(), model.homeCards())) {
        case home::Body::focusCard:
            return services_.later.focusCard();
        case home::Body::cards: {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("homeCards"));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(10);
            for (const MokuHomeCard card : model.homeCards()) {
                QWidget* view = makeCard(int(card));
                view->setObjectName(island::homeCards::rawValue(card));
                // The cards share the row equally, whatever their content asks.
                view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
                layout->addWidget(view, 1);
            }
            return row;
        }
        case home::Body::hint: {
            QLabel* hint =
                ui::textLabel(core::localized("Ana sekmede kart yok. Ayarlar → Widget’lar → Görünür "
                                              "widget’lar bölümünden açabilirsin."),
                              12, QFont::Normal, ui::colors::secondary(services_.environment.appearance.dark()));
            hint->setObjectName(QStringLiteral("homeHint"));
            hint->setAlignment(Qt::AlignCenter);
            return wrapping(hint);
        }
    }
    return new QWidget;
}

QWidget* MokuIslandHome::makeCard(int card) {
    ui::Appearance& appearance = services_.environment.appearance;
    switch (MokuHomeCard(card)) {
        case MokuHomeCard::music:
            return new IslandCard(appearance, 12, makeNowPlaying());
        case MokuHomeCard::today:
            return new IslandCard(appearance, 12, makeToday());
        case MokuHomeCard::focus:
            return services_.later.focusWidget();
        case MokuHomeCard::weather:
            return services_.later.weatherWidget();
        case MokuHomeCard::status:
            return new IslandCard(appearance, 8, makeStatus());
    }
    return new QWidget;
}

QWidget* MokuIslandHome::makeNowPlaying() {
    const bool dark = services_.environment.appearance.dark();
    island::MokuNowPlaying& media = services_.media;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("nowPlaying"));
    const std::optional<island::MokuTrack>& track = media.track();
    if (!track) {
        const bool enabled = services_.model.musicEnabled();
        QVBoxLayout* layout = column(view, 8);
        auto* label = new QHBoxLayout;
        label->setSpacing(5);
        label->addWidget(new ui::SymbolView(QStringLiteral("music.note"), ui::symbolSide(12.5), ui::colors::ink(dark)));
        label->addWidget(
            ui::textLabel(enabled ? core::localized("Şu an bir şey çalmıyor") : core::localized("Müzik kapalı"), 12.5,
                          QFont::DemiBold, ui::colors::ink(dark)));
        label->addStretch(1);
        layout->addLayout(label);
        layout->addWidget(wrapping(
            ui::textLabel(enabled ? core::localized("Bir müzik çalarda çalmaya başladığında şarkı burada görünür.")
                                  : core::localized("Müzik’i Ayarlar → Widget’lar sayfasından açabilirsin."),
                          11, QFont::Normal, ui::colors::secondary(dark))));
        layout->addStretch(1);
        return view;
    }
    QVBoxLayout* layout = column(view, 7);
    auto* top = new QHBoxLayout;
    top->setSpacing(9);
    top->addWidget(new Artwork(media.artwork(), dark, [&media] { media.openPlayer(); }));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(ui::textLabel(track->title, 12.5, QFont::DemiBold, ui::colors::ink(dark)));
    titles->addWidget(ui::textLabel(track->artist, 11, QFont::Normal, ui::colors::secondary(dark)));
    top->addLayout(titles, 1);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(new TrackProgress(services_.environment, *track));
    auto* controls = new QHBoxLayout;
    controls->setSpacing(16);
    controls->addStretch(1);
    ui::Appearance& appearance = services_.environment.appearance;
    const std::pair<const char*, island::MokuNowPlaying::Command> buttons[] = {
        {"backward.fill", island::MokuNowPlaying::Command::previous},
        {track->playing ? "pause.fill" : "play.fill", island::MokuNowPlaying::Command::playPause},
        {"forward.fill", island::MokuNowPlaying::Command::next},
    };
    for (const auto& [symbol, command] : buttons) {
        const bool main = command == island::MokuNowPlaying::Command::playPause;
        auto* button = new MediaButton(appearance, QString::fromLatin1(symbol), main ? 16 : 12);
        button->setAccessibleName(island::MokuNowPlaying::commandTitle(command, track->playing));
        connect(button, &QAbstractButton::clicked, this, [&media, command] { media.send(command); });
        controls->addWidget(button);
    }
    controls->addStretch(1);
    layout->addLayout(controls);
    return view;
}

QWidget* MokuIslandHome::makeToday() {
    const bool dark = services_.environment.appearance.dark();
    const QDateTime now = services_.environment.clock.now();
    const QDate today = now.toLocalTime().date();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("today"));
    QVBoxLayout* layout = column(view, 7);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    const QLocale locale;
    header->addWidget(ui::textLabel(locale.dayName(today.dayOfWeek(), QLocale::LongFormat), 12, QFont::DemiBold,
                                    ui::colors::accentText(dark)),
                      0, Qt::AlignBaseline);
    header->addWidget(
        ui::textLabel(locale.toString(today, QStringLiteral("d MMM")), 12, QFont::DemiBold, ui::colors::ink(dark)), 0,
        Qt::AlignBaseline);
    header->addStretch(1);
    layout->addLayout(header);

    const capabilities::AgendaState state = services_.calendar.state();
    const QList<capabilities::AgendaEntry> entries = home::upcoming(state.items, now);
    if (!state.available()) {
        layout->addWidget(
            wrapping(ui::textLabel(core::localized("Takvimi görmek için Ayarlar → Bildirimler’den Takvim’i aç."), 11.5,
                                   QFont::Normal, ui::colors::secondary(dark))));
    } else if (entries.isEmpty()) {
        layout->addWidget(ui::textLabel(core::localized("Bugün için başka etkinlik yok."), 11.5, QFont::Normal,
                                        ui::colors::secondary(dark)));
    } else {
        for (const capabilities::AgendaEntry& entry : entries.mid(0, 3)) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("entry"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(7);
            line->addWidget(new EntryBar, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(1);
            texts->addWidget(ui::textLabel(entry.title, 11.5, QFont::DemiBold, ui::colors::ink(dark)));
            texts->addWidget(
                ui::textLabel(entry.allDay ? core::localized("Tüm gün")
                                           : locale.toString(entry.start.toLocalTime().time(), QLocale::ShortFormat),
                              10.5, QFont::Normal, ui::colors::secondary(dark)));
            line->addLayout(texts, 1);
            layout->addWidget(row);
        }
    }
    layout->addStretch(1);
    return view;
}

QWidget* MokuIslandHome::makeStatus() {
    const island::MokuIslandModel& model = services_.model;
    home::StatusInputs inputs;
    inputs.notificationCount = model.notificationCount();
    inputs.activity = model.activity();
    inputs.cards = model.homeCards();
    inputs.focusActive = services_.focus.isActive();
    inputs.focusRemaining =
        services_.focus.remaining(double(services_.environment.clock.now().toMSecsSinceEpoch()) / 1000);
    inputs.battery = model.battery();
    inputs.meetingActive = services_.meeting.isActive();
    inputs.meetingElapsed = services_.meeting.elapsed();

    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("status"));
    QVBoxLayout* layout = column(view, 6);
    for (const home::StatusRow& row : home::statusRows(inputs)) {
        auto* button = new LiveRow(services_.environment.appearance, row.symbol, row.title, row.value,
                                   ui::roleColour(row.tint, services_.environment.appearance.scheme()));
        const home::Action action = row.action;
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            switch (action) {
                case home::Action::selectNotifications:
                    return services_.island.select(island::MokuIslandTab::notifications);
                case home::Action::selectMeet:
                    return services_.island.select(island::MokuIslandTab::meet);
                case home::Action::cancelTimer:
                    services_.taskTimer.clear();
                    return services_.island.showToast(core::localized("Süre iptal edildi"));
                case home::Action::showFocusPanel:
                    return services_.island.showFocusPanel(true);
                case home::Action::none:
                    return;
            }
        });
        layout->addWidget(button);
    }
    return view;
}

}  // namespace tavlo::surfaces
