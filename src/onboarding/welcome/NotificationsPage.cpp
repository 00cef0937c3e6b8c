#include "onboarding/welcome/NotificationsPage.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Localization.h"
#include "onboarding/welcome/AgendaChoiceRow.h"
#include "onboarding/welcome/CheckCard.h"
#include "onboarding/welcome/WelcomeAccessibility.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "platform/ApplicationFolders.h"
#include "server/MokuAccount.h"
#include "ui/AccessibleStateChange.h"
#include "ui/Typography.h"

namespace tavlo::onboarding::welcome {

namespace {

QVBoxLayout* stack(QWidget* owner, int spacing, int vertical) {
    QVBoxLayout* column = pageColumn(owner, spacing);
    column->setContentsMargins(0, vertical, 0, vertical);
    return column;
}

// A switch of the computer's status that acts on its capability at once.
template <typename Capability>
CheckCard* statusSwitch(const QString& title, const QString& symbol, Capability& capability, QWidget* parent) {
    auto* card = new CheckCard(symbol, title, parent);
    card->setChecked(capability.enabled());
    // A screen reader's Toggle changes the card without a click; the stored value shown again changes nothing.
    QObject::connect(card, &QAbstractButton::toggled, &capability,
                     [&capability](bool on) { capability.setEnabled(on); });
    QObject::connect(&capability, &Capability::enabledChanged, card, [card](bool on) { card->setChecked(on); });
    return card;
}

}  // namespace

DisclosureHeader::DisclosureHeader(const QString& title, QWidget* parent) : QToolButton(parent) {
    installWelcomeAccessibility();
    setText(title);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFont(ui::font(13, QFont::DemiBold));
    setIcon(toneIcon(QStringLiteral("chevron.right"), ui::ColourRole::secondaryText));
}

void DisclosureHeader::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    setIcon(toneIcon(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                     ui::ColourRole::secondaryText));
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    ui::tellStatesChanged(*this, changed);
}

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), header_(new DisclosureHeader(title, this)), content_(content) {
    QVBoxLayout* column = pageColumn(this, 4);
    column->addWidget(header_);
    content_->setParent(this);
    content_->setVisible(false);
    column->addWidget(content_);
    connect(header_, &QAbstractButton::clicked, this, [this] {
        header_->setExpanded(!header_->expanded());
        content_->setVisible(header_->expanded());
    });
}

QList<notifications::AppNoticeSource> installedSources(const platform::ApplicationFolders& folders) {
    QList<notifications::AppNoticeSource> installed;
    for (const notifications::AppNoticeSource& source : notifications::AppNoticeSource::catalog())
        if (source.url(folders)) installed.append(source);
    return installed;
}

QString sourceSymbol(const QString& id) {
    if (id == u"mail" || id == u"gmail" || id == u"outlook") return QStringLiteral("envelope");
    if (id == u"messages" || id == u"whatsapp" || id == u"telegram") return QStringLiteral("message");
    return QStringLiteral("bell");
}

NotificationsPage::NotificationsPage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    QVBoxLayout* column = pageColumn(this, 14);
    column->addWidget(new PageHeading(
        core::localized("Bildirimlerini düzenleyelim."),
        core::localized("Uygulama haberleri, anımsatıcılar ve bilgisayar durumu Zibo’nun Bildirimler bölümünde "
                        "birikir. İstersen seçim yapmadan devam edebilirsin."),
        this));

    auto* agenda = new QWidget;
    QVBoxLayout* agendaColumn = stack(agenda, 10, 10);
    const WelcomeCapabilities& capabilities = context.services.capabilities;
    using tavlo::capabilities::CapabilityKind;
    const std::pair<CapabilityKind, AgendaOpener> agendas[]{{CapabilityKind::calendar, capabilities.calendar},
                                                            {CapabilityKind::reminders, capabilities.reminders}};
    for (const auto& [kind, open] : agendas) {
        const bool chosen = tavlo::capabilities::switchPreference(kind).read(context.services.preferences);
        auto* row =
            new AgendaChoiceRow(kind, open, chosen, context.services.neighbours, context.services.clock, agenda);
        agendaRows_.append(row);
        agendaColumn->addWidget(row);
    }
    groups_ << new DisclosureGroup(core::localized("Takvim ve anımsatıcılar"), agenda, this)
            << new DisclosureGroup(core::localized("Bilgisayar durumu ve özetler"), buildStatusSwitches(), this)
            << new DisclosureGroup(core::localized("Uygulama bildirimleri"), buildSources(), this);
    for (DisclosureGroup* group : groups_) column->addWidget(group);

    connect(&context.services.account, &server::MokuAccount::changed, this, &NotificationsPage::follow);
    connect(&context.state, &WelcomeState::changed, this, &NotificationsPage::follow);
    follow();
}

QWidget* NotificationsPage::buildStatusSwitches() {
    auto* switches = new QWidget;
    QVBoxLayout* column = stack(switches, 12, 10);
    const WelcomeCapabilities& capabilities = context_.services.capabilities;
    statusSwitches_ << statusSwitch(core::localized("Pil ve şarj"), QStringLiteral("battery.100percent"),
                                    capabilities.battery, switches)
                    << statusSwitch(core::localized("Ağ bağlantısı"), QStringLiteral("wifi"), capabilities.network,
                                    switches)
                    << statusSwitch(core::localized("Uyanınca özet"), QStringLiteral("sun.max"), capabilities.wake,
                                    switches);
    for (CheckCard* card : statusSwitches_) column->addWidget(card);
    return switches;
}

QWidget* NotificationsPage::buildSources() {
    auto* sources = new QWidget;
    QVBoxLayout* column = stack(sources, 10, 10);
    for (const notifications::AppNoticeSource& source :
         installedSources(platform::ApplicationFolders::fromEnvironment())) {
        auto* row = new CheckCard(sourceSymbol(source.id), source.name, sources);
        const QString id = source.id;
        connect(row, &QAbstractButton::toggled, this, [this, id](bool on) {
            if (!following_) select(id, on);
        });
        sourceRows_.append(row);
        sourceIds_.append(id);
        column->addWidget(row);
    }
    if (sourceRows_.isEmpty()) {
        noSources_ = new SymbolLabel(
            QStringLiteral("bell.slash"),
            core::localized("Desteklenen bir bildirim uygulaması bulamadım. Sonradan Ayarlar’dan ekleyebilirsin."),
            ui::font(13), ui::ColourRole::secondaryText, sources);
        noSources_->setContentsMargins(0, 16, 0, 16);
        column->addWidget(noSources_);
    }
    permissionNote_ = new SymbolLabel(QStringLiteral("lock"), QString(), ui::font(TextStyle::caption),
                                      ui::ColourRole::secondaryText, sources);
    column->addWidget(permissionNote_);
    return sources;
}

void NotificationsPage::select(const QString& id, bool on) {
    server::MokuAccount& account = context_.services.account;
    WelcomeState& state = context_.state;
    QSet<QString> ids = account.notificationAppIDs();
    if (on) {
        state.notificationPermissionGranted = context_.services.neighbours.accessibilityTrusted();
        if (state.notificationPermissionGranted) {
            ids.insert(id);
            account.setNotificationAppIDs(ids);
        } else {
            // Held back until the permission comes; the box stays unticked.
            state.pendingNotificationID = id;
            emit state.notificationPermissionRequested();
        }
    } else {
        ids.remove(id);
        account.setNotificationAppIDs(ids);
        if (state.pendingNotificationID == id) state.pendingNotificationID.reset();
    }
    state.announce();
    follow();
}

void NotificationsPage::follow() {
    const QSet<QString>& chosen = context_.services.account.notificationAppIDs();
    {
        const QScopedValueRollback showing(following_, true);
        for (qsizetype i = 0; i < sourceRows_.size(); ++i) sourceRows_[i]->setChecked(chosen.contains(sourceIds_[i]));
    }
    const bool granted = context_.state.notificationPermissionGranted;
    permissionNote_->symbol()->setSymbol(granted ? QStringLiteral("checkmark.shield") : QStringLiteral("lock"));
    permissionNote_->setText(
        granted ? core::localized("Bu oturumda bildirimleri okuyabiliyorum. Takip edeceğim uygulamaları seçebilirsin.")
                : core::localized("Bu oturum bildirimlerin izlenmesine izin vermiyor. İzin gelmeden seçim yapılmaz."));
}

}  // namespace tavlo::onboarding::welcome
