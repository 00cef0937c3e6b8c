#include "surfaces/PillContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/Localization.h"
#include "island/LiveActivity.h"
#include "surfaces/BatteryGlyph.h"
#include "surfaces/Equalizer.h"
#include "surfaces/ProgressRing.h"
#include "surfaces/SurfaceEnvironment.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/ZiboFace.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/ElidedLabel.h"
#include "ui/Labels.h"
#include "ui/SoftShadow.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace activity = island::activity;
using island::liveActivity::clock;

namespace {

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

double ringProgress(int remaining, int total) {
    return double(remaining) / double(std::max(total, 1));
}

// A row of views with the given spacing and no margins.
QWidget* row(int spacing, std::initializer_list<QWidget*> views) {
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* view : views) layout->addWidget(view, 0, Qt::AlignVCenter);
    return widget;
}

QLabel* clockLabel(const QString& text, const QColor& colour) {
    return ui::textLabel(text, 12, QFont::DemiBold, colour);
}

// A 20 × 20 cover with corners of radius 5.
class ArtworkView : public QWidget {
public:
    explicit ArtworkView(QImage image) : image_(std::move(image)) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 5, 5);
        painter.setClipPath(clip);
        // Filling the square: the image's shorter side spans it.
        const QSizeF scaled = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
                          image_);
    }

private:
    QImage image_;
};

// A 7 × 7 dot: red with a red glow while recording, orange while paused.
class PillRecordingDot : public QWidget {
public:
    explicit PillRecordingDot(bool recording) : recording_(recording) { setFixedSize(11, 11); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath dot;
        dot.addEllipse(QRectF(2, 2, 7, 7));
        if (recording_)
            ui::paintPathShadow(painter, dot, ui::colors::withOpacity(ui::colors::red(), 0.7), 4, QPointF());
        painter.fillPath(dot, recording_ ? ui::colors::red() : ui::colors::orange());
    }

private:
    bool recording_;
};

}  // namespace

PillLeading pillLeading(const std::optional<island::MokuNotchActivity>& current, bool hasNotch, bool hasArtwork) {
    if (!current) return {PillLeading::Kind::face, {}, !hasNotch};
    return std::visit(Overloaded{
                          [](const activity::Event& event) {
                              return PillLeading{PillLeading::Kind::event, event.title};
                          },
                          [](const activity::Charging&) { return PillLeading{PillLeading::Kind::charging}; },
                          [hasArtwork](const activity::Music&) {
                              return PillLeading{hasArtwork ? PillLeading::Kind::artwork : PillLeading::Kind::face};
                          },
                          [](const auto&) { return PillLeading{PillLeading::Kind::face}; },
                      },
                      *current);
}

PillTrailing pillTrailing(const std::optional<island::MokuNotchActivity>& current,
                          const std::optional<island::MokuTrack>& track) {
    using Kind = PillTrailing::Kind;
    if (!current) return {};
    return std::visit(
        Overloaded{
            [](const activity::Focus& focus) {
                return PillTrailing{Kind::ring, clock(focus.remaining), ui::ColourRole::accentText,
                                    ringProgress(focus.remaining, focus.total)};
            },
            [](const activity::Meeting& meeting) {
                PillTrailing trailing{Kind::recordingDot, clock(meeting.seconds)};
                trailing.recording = meeting.recording;
                return trailing;
            },
            [](const activity::Timer& timer) {
                return PillTrailing{Kind::ring, clock(timer.remaining), ui::ColourRole::contrast,
                                    ringProgress(timer.remaining, timer.total)};
            },
            [](const activity::Charging& charging) {
                PillTrailing trailing{Kind::battery, QStringLiteral("%") + QString::number(charging.percent),
                                      ui::ColourRole::green};
                trailing.percent = charging.percent;
                return trailing;
            },
            [](const activity::Event& event) {
                return PillTrailing{Kind::minutes, core::localized("%1 dk").arg(event.minutes),
                                    event.minutes <= 5 ? ui::ColourRole::orange : ui::ColourRole::contrast};
            },
            [&track](const activity::Music&) {
                PillTrailing trailing{Kind::equalizer};
                trailing.playing = track && track->playing;
                return trailing;
            },
            [](const activity::Notifications& notifications) {
                return PillTrailing{Kind::notifications, notifications.count >= 100
                                                             ? QStringLiteral("99+")
                                                             : QString::number(notifications.count)};
            },
            [](const activity::TimerDone&) {
                return PillTrailing{Kind::timerDone, core::localized("Süre bitti"), ui::ColourRole::accentText};
            },
        },
        *current);
}

QWidget* makeLeadingView(const PillLeading& leading, const PillViewInputs& inputs) {
    const bool dark = inputs.environment.appearance.dark();
    const QColor accentText = ui::colors::accentText(dark);
    switch (leading.kind) {
        case PillLeading::Kind::event: {
            auto* title = new ui::ElidedLabel(Qt::ElideRight);
            title->setFont(ui::font(11.5, QFont::DemiBold));
            ui::setTextColour(*title, ui::colors::ink(dark));
            title->setFullText(leading.eventTitle);
            // Its natural width when there is room, cut at the end when there is not.
            title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            QWidget* view = row(5, {new ui::SymbolView(QStringLiteral("calendar"), ui::symbolSide(11), accentText)});
            static_cast<QHBoxLayout*>(view->layout())->addWidget(title, 1);
            view->layout()->setContentsMargins(inputs.hasNotch ? 10 : 0, 0, 0, 0);
            view->layout()->setAlignment(inputs.hasNotch ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            return view;
        }
        case PillLeading::Kind::charging: {
            auto* bolt = new ui::SymbolView(QStringLiteral("bolt.fill"), ui::symbolSide(13), ui::colors::green());
            bolt->setGlow(ui::colors::withOpacity(ui::colors::green(), 0.6), 4);
            return row(0, {bolt});
        }
        case PillLeading::Kind::artwork:
            return row(0, {new ArtworkView(inputs.artwork)});
        case PillLeading::Kind::face: {
            auto* face = new ZiboFace(inputs.environment, inputs.expression, inputs.hovering ? 24 : 22, true);
            face->setObjectName(QStringLiteral("pillFace"));
            if (!leading.showsName) return row(6, {face});
            return row(6, {face, ui::textLabel(QStringLiteral("Zibo"), 12, QFont::DemiBold, accentText)});
        }
    }
    return row(0, {});
}

QWidget* makeTrailingView(const PillTrailing& trailing, const PillViewInputs& inputs) {
    using Kind = PillTrailing::Kind;
    const bool dark = inputs.environment.appearance.dark();
    const QColor tint = ui::roleColour(trailing.tint, inputs.environment.appearance.scheme());
    switch (trailing.kind) {
        case Kind::ring: {
            auto* ring = new ProgressRing(trailing.progress);
            ring->setFixedSize(13, 13);
            return row(5, {ring, clockLabel(trailing.text, tint)});
        }
        case Kind::recordingDot:
            return row(5, {new PillRecordingDot(trailing.recording), clockLabel(trailing.text, tint)});
        case Kind::battery: {
            auto* glyph = new BatteryGlyph(inputs.environment.appearance, trailing.percent);
            glyph->setFixedSize(22, 11);
            return row(5, {glyph, clockLabel(trailing.text, tint)});
        }
        case Kind::minutes: {
            QWidget* view = row(0, {clockLabel(trailing.text, tint)});
            view->layout()->setContentsMargins(0, 0, inputs.hasNotch ? 10 : 0, 0);
            view->layout()->setAlignment(inputs.hasNotch ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
            return view;
        }
        case Kind::equalizer: {
            auto* equalizer = new Equalizer(inputs.environment, trailing.playing, inputs.reduceMotion);
            equalizer->setFixedSize(18, 14);
            return row(0, {equalizer});
        }
        case Kind::notifications:
            return row(
                5, {new ui::SymbolView(QStringLiteral("bell.fill"), ui::symbolSide(10.5), ui::colors::accentText(dark)),
                    clockLabel(trailing.text, tint)});
        case Kind::timerDone:
            return row(4, {new ui::SymbolView(QStringLiteral("checkmark.circle.fill"), ui::symbolSide(11.5), tint),
                           ui::textLabel(trailing.text, 11.5, QFont::DemiBold, tint)});
        case Kind::none: {
            auto* clear = new QWidget;
            clear->setFixedSize(1, 1);
            return clear;
        }
    }
    return row(0, {});
}

}  // namespace tavlo::surfaces
