#include "voice/MokuVoiceSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "ui/Labels.h"
#include "voice/MokuTaskTimer.h"

namespace tavlo::voice {
namespace {

constexpr int kIconSize = 22;
// Dividers start under the titles, past the row's icon.
constexpr int kDividerInset = 47;

QWidget* divider(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(kDividerInset, 0, 0, 0);
    auto* line = new QFrame(holder);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    row->addWidget(line);
    return holder;
}

QLabel* iconLabel(const QString& name, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setFixedWidth(kIconSize + 13);
    icon->setPixmap(QIcon::fromTheme(name).pixmap(kIconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return icon;
}

}  // namespace

MokuVoiceSettings::MokuVoiceSettings(core::Preferences& preferences, MokuTaskTimer& timer, Hub hub, QWidget* parent)
    : QWidget(parent), preferences_(preferences), timer_(timer), hub_(std::move(hub)) {
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(core::localized("Ses"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    column->addWidget(title);

    enabled_ = addToggle(core::localized("Sesli görevler"),
                         core::localized("Mikrofona dokunup konuş. Gönder kaydı doğrudan yollar; Durdur yazıya "
                                         "çevirip taslakta bırakır. Mikrofon izni ilk kullanımda sorulur."),
                         QStringLiteral("audio-input-microphone"), kEnabledKey);
    column->addWidget(divider(this));
    naturalVoice_ = addToggle(
        core::localized("Doğal ses"),
        core::localized("Sesli yanıtlar insan gibi okunur. Yanıt metni okunmak için OpenAI’a gönderilir; AI "
                        "hakkından düşmez. Kapalıyken veya bağlantı yokken bilgisayarın kendi sesi kullanılır."),
        QStringLiteral("audio-volume-high"), kNaturalVoiceKey);

    timerRow_ = new QWidget(this);
    auto* timerColumn = new QVBoxLayout(timerRow_);
    timerColumn->setContentsMargins(0, 0, 0, 0);
    timerColumn->addWidget(divider(timerRow_));
    auto* timerLine = new QHBoxLayout;
    timerLine->addWidget(iconLabel(QStringLiteral("alarm-symbolic"), timerRow_));
    timerTitle_ = new QLabel(timerRow_);
    timerLine->addWidget(timerTitle_, 1);
    cancelTimer_ = new QPushButton(core::localized("Süreyi iptal et"), timerRow_);
    timerLine->addWidget(cancelTimer_);
    timerColumn->addLayout(timerLine);
    column->addWidget(timerRow_);

    column->addWidget(ui::secondaryLabel(
        core::localized("Ses modu yalnızca sen açtığında dinler. Konuşma parçaları çevrimiçi işlenir; geçici ses "
                        "silinir. Escape veya kapat düğmesiyle bitir; 2 dakika sessizlikte kapanır."),
        this));
    column->addStretch(1);

    connect(cancelTimer_, &QPushButton::clicked, this, [this] { timer_.clear(); });
    // Switching voice off stops a spoken request at once; a typed one goes on.
    connect(enabled_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && hub_.isVoiceRequest()) hub_.cancel();
    });
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (key == MokuTaskTimer::kKey) showTimer();
        if (key == kEnabledKey) enabled_->setChecked(preferences_.boolean(kEnabledKey).value_or(true));
        if (key == kNaturalVoiceKey) naturalVoice_->setChecked(preferences_.boolean(kNaturalVoiceKey).value_or(true));
    });
    showTimer();
}

QCheckBox* MokuVoiceSettings::addToggle(const QString& title, const QString& detail, const QString& icon,
                                        const QString& key) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(icon, this));
    auto* texts = new QVBoxLayout;
    auto* toggle = new QCheckBox(title, this);
    toggle->setChecked(preferences_.boolean(key).value_or(true));
    texts->addWidget(toggle);
    texts->addWidget(ui::secondaryLabel(detail, this));
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(toggle, &QCheckBox::toggled, this, [this, key](bool on) { preferences_.set(key, on); });
    return toggle;
}

void MokuVoiceSettings::showTimer() {
    const std::optional<QDateTime> deadline = timer_.deadline();
    timerRow_->setVisible(deadline.has_value());
    if (!deadline) return;
    const QLocale locale = core::ZiboLanguage::locale();
    const QString time = locale.toString(deadline->toLocalTime().time(), QLocale::ShortFormat);
    timerTitle_->setText(core::localized("Süre sonu: %1").arg(time));
}

}  // namespace tavlo::voice
