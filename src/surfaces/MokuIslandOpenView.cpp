#include "surfaces/MokuIslandOpenView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuIslandModel.h"
#include "surfaces/Fades.h"
#include "surfaces/HeaderButton.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveConversation.h"
#include "surfaces/PanelVoice.h"
#include "surfaces/TabButton.h"
#include "surfaces/ZiboFace.h"
#include "ui/Appearance.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::surfaces {

using island::MokuIslandTab;
using namespace std::chrono_literals;

MokuIslandOpenView::MokuIslandOpenView(OpenViewServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      layout_(new QVBoxLayout(this)),
      contentTab_(services_.model.tab()),
      contentEntry_(
          services_.environment.clock, services_.environment.scheduler, this,
          [this](double value) { setReveal(content_, value); }, 1) {
    const island::MokuIslandModel& model = services_.model;
    layout_->setContentsMargins(0, model.hasNotch() ? 6 : 12, 0, 14);
    layout_->setSpacing(12);
    rebuildHeader();
    rebuildContent();
    using Model = island::MokuIslandModel;
    for (auto signal :
         {&Model::tabChanged, &Model::clipboardEnabledChanged, &Model::pinnedChanged, &Model::notificationCountChanged,
          &Model::notchWidthChanged, &Model::notchHeightChanged, &Model::hasNotchChanged})
        connect(&services_.model, signal, this, [this] { rebuildHeader(); });
    connect(&services_.model, &Model::tabChanged, this, [this] { rebuildContent(); });
    connect(&services_.model, &Model::expressionChanged, this, [this] {
        if (auto* face = findChild<ZiboFace*>(QStringLiteral("headerFace")))
            face->setExpression(services_.model.expression());
    });
    connect(&services_.live, &LiveConversation::changed, this, [this] { rebuildHeader(); });
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this] { rebuildHeader(); });
}

double MokuIslandOpenView::headerHeight() const {
    const island::MokuIslandModel& model = services_.model;
    return model.hasNotch() ? std::max(model.notchHeight() - 6, 24.0) : 26;
}

void MokuIslandOpenView::rebuildHeader() {
    const island::MokuIslandModel& model = services_.model;
    ui::Appearance& appearance = services_.environment.appearance;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(qRound(headerHeight()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* face = new ZiboFace(services_.environment, model.expression(), 22, true);
    face->setObjectName(QStringLiteral("headerFace"));
    row->addWidget(face);
    row->addSpacing(2);

    const auto addGroup = [&](const QList<MokuIslandTab>& tabs) {
        auto* group = new QHBoxLayout;
        group->setSpacing(2);
        for (const MokuIslandTab tab : tabs) {
            const bool dot = tab == MokuIslandTab::notifications && model.notificationCount() >= 1;
            auto* button = new TabButton(appearance, tab, tab == model.tab(), dot);
            // Chosen by a click or a screen reader's Toggle alike; the shown tab stays chosen when pressed again.
            connect(button, &QAbstractButton::toggled, this, [this, button, tab](bool on) {
                if (on)
                    services_.island.select(tab);
                else
                    button->setChecked(true);
            });
            group->addWidget(button);
        }
        row->addLayout(group);
    };
    addGroup(island::tabs::leading());
    // The row's spacing on both sides of the stretch counts towards the gap.
    row->addSpacing(std::max(0, qRound(model.hasNotch() ? model.notchWidth() + 12 : 8) - 2 * row->spacing()));
    row->addStretch(1);

    const bool live = services_.live.isActive();
    auto* liveButton =
        new HeaderButton(appearance, live ? QStringLiteral("mic.fill") : QStringLiteral("mic"),
                         live ? core::localized("Canlı sohbeti bitir") : core::localized("Zibo ile konuş"), live);
    liveButton->setObjectName(QStringLiteral("liveButton"));
    connect(liveButton, &QAbstractButton::clicked, this, [this] { liveChatPressed(); });
    row->addWidget(liveButton);

    QList<MokuIslandTab> trailing = {MokuIslandTab::notifications, MokuIslandTab::shelf};
    if (model.clipboardEnabled()) trailing << MokuIslandTab::clipboard;
    addGroup(trailing);

    const bool pinned = model.pinned();
    auto* pin = new HeaderButton(appearance, pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                                 pinned ? core::localized("Sabitlemeyi kaldır") : core::localized("Açık tut"), pinned);
    pin->setObjectName(QStringLiteral("pinButton"));
    connect(pin, &QAbstractButton::clicked, this, [this] { services_.island.togglePin(); });
    row->addWidget(pin);

    auto* settings = new HeaderButton(appearance, QStringLiteral("gearshape.fill"), core::localized("Ayarlar"), false);
    settings->setObjectName(QStringLiteral("settingsButton"));
    connect(settings, &QAbstractButton::clicked, this, [this] {
        services_.island.close();
        services_.island.openSettings();
    });
    row->addWidget(settings);

    if (header_) {
        // The layout hands back the old header's item for us to free.
        delete layout_->replaceWidget(header_, header);
        // The old header's button may be what is being clicked.
        header_->hide();
        header_->deleteLater();
    } else {
        layout_->insertWidget(0, header);
    }
    header_ = header;
}

void MokuIslandOpenView::rebuildContent() {
    const MokuIslandTab tab = services_.model.tab();
    const bool replacing = content_ && tab != contentTab_;
    if (content_ && !replacing) return;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    contentTab_ = tab;
    QWidget* content = services_.makeTab ? services_.makeTab(tab) : new QWidget;
    content->setObjectName(QStringLiteral("tabContent"));
    layout_->addWidget(content, 1);
    content_ = content;
    if (!replacing || services_.environment.appearance.reduceMotion()) return contentEntry_.jump(1);
    contentEntry_.jump(0);
    contentEntry_.run(1, 180ms, ValueAnimation::Curve::easeOut);
}

void MokuIslandOpenView::liveChatPressed() {
    LiveConversation& live = services_.live;
    if (live.isActive()) return live.stop();
    const bool alreadyOnChat = services_.model.tab() == MokuIslandTab::ai;
    const bool force = services_.voice.loadingOlderHistory();
    services_.island.select(MokuIslandTab::ai);
    services_.voice.cancel();
    services_.voice.syncHistory(force);
    if (alreadyOnChat) return live.start();
    liveStart_.cancel();
    liveStart_ = services_.environment.scheduler.singleShot(liveStartDelay, this, [this] { services_.live.start(); });
}

}  // namespace tavlo::surfaces
