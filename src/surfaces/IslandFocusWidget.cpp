#include "surfaces/IslandFocusWidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/LiveActivity.h"
#include "surfaces/FocusRules.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/IslandCard.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveLabel.h"
#include "surfaces/MeetButton.h"
#include "surfaces/ProgressRing.h"
#include "surfaces/SurfaceText.h"
#include "surfaces/WidgetRules.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"
#include "vude/ZiboFocus.h"

namespace tavlo::surfaces {

namespace {

using namespace std::chrono_literals;

constexpr int ringSide = 64;

}  // namespace

IslandFocusWidget::IslandFocusWidget(FocusWidgetServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("IslandFocusWidget"));
    auto* content = new QWidget;
    faceLayout_ = column(content, 8);
    auto* outer = column(this, 0);
    outer->addWidget(new IslandCard(services_.environment.appearance, 12, content));

    ticker_ = new FrameTicker(this, services_.environment.scheduler, 1s, [] { return true; });
    connect(&services_.focus, &vude::ZiboFocus::sessionChanged, this, &IslandFocusWidget::rebuild);
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this] { rebuild(); });
    rebuild();
}

bool IslandFocusWidget::ticking() const {
    return ticker_->isRunning();
}

double IslandFocusWidget::ringShare() const {
    const auto& focus = services_.focus;
    return focus::leftShare(focus.remaining(), focus.totalSeconds());
}

void IslandFocusWidget::rebuild() {
    running_ = services_.focus.isActive();
    quickStart_ = choose_ = nullptr;
    ring_ = nullptr;
    clearLater(faceLayout_);
    const bool dark = services_.environment.appearance.dark();
    auto* header = new QHBoxLayout;
    header->setSpacing(5);
    header->addWidget(new ui::SymbolView(QStringLiteral("scope"), ui::symbolSide(12), ui::colors::accentText(dark)));
    header->addWidget(ui::textLabel(core::localized("Odak"), 12, QFont::DemiBold, ui::colors::accentText(dark)));
    header->addStretch();
    faceLayout_->addLayout(header);
    face_ = running_ ? makeRunning() : makeIdle();
    faceLayout_->addWidget(face_, 1);
}

QWidget* IslandFocusWidget::makeRunning() {
    const bool dark = services_.environment.appearance.dark();
    auto* face = new QWidget;
    auto* layout = column(face, 0);
    auto* stack = new QWidget;
    stack->setFixedSize(ringSide, ringSide);
    ring_ = new ProgressRing(ringShare(), stack);
    ring_->setGeometry(0, 0, ringSide, ringSide);
    auto* remaining = new LiveLabel(
        [this] {
            // The ring follows the clock each time the remaining time is drawn.
            if (ring_) ring_->setProgress(ringShare());
            return island::liveActivity::clock(services_.focus.remaining());
        },
        stack);
    remaining->setFont(ui::font(14, QFont::DemiBold));
    ui::setTextColour(*remaining, ui::colors::ink(dark));
    remaining->setAlignment(Qt::AlignCenter);
    remaining->setGeometry(0, 0, ringSide, ringSide);
    layout->addWidget(stack, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return face;
}

QWidget* IslandFocusWidget::makeIdle() {
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto* face = new QWidget;
    auto* layout = column(face, 8);
    auto* today = new LiveLabel([this] { return widgets::todayFocus(services_.focus.todayMinutes()); });
    today->setFont(ui::font(11));
    ui::setTextColour(*today, ui::colors::secondary(dark));
    layout->addWidget(today);
    layout->addStretch(1);

    auto* start = new MeetButton(appearance, core::localized("%1 dk").arg(25), QStringLiteral("play.fill"), true);
    start->setMinimumWidth(0);
    start->setMaximumWidth(QWIDGETSIZE_MAX);
    start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(start, &QAbstractButton::clicked, this, [this] {
        services_.focus.start(25, QString());
        services_.island.close();
    });
    layout->addWidget(start);
    quickStart_ = start;

    auto* choose = plainButton(core::localized("Süre ve hedef seç"), 11, QFont::Normal, ui::colors::secondary(dark));
    connect(choose, &QAbstractButton::clicked, this, [this] { services_.island.showFocusPanel(true); });
    layout->addWidget(choose, 0, Qt::AlignHCenter);
    choose_ = choose;
    return face;
}

void IslandFocusWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && services_.focus.isActive())
        services_.island.showFocusPanel(true);
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tavlo::surfaces
