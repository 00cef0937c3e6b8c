#include "onboarding/welcome/PreparationScene.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/ZiboCharacter.h"
#include "onboarding/welcome/CanvasTimeline.h"
#include "onboarding/welcome/CharacterCanvas.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "onboarding/welcome/WelcomeSteps.h"
#include "server/MokuAccount.h"
#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SpokenNotice.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::onboarding::welcome {

using namespace std::chrono_literals;

ProgressTrack::ProgressTrack(QWidget* parent) : QWidget(parent) {
    setFixedHeight(6);
    ui::followScheme(*this, [this] { update(); });
}

void ProgressTrack::setValue(double value) {
    if (value_ == value) return;
    value_ = value;
    update();
}

QRectF ProgressTrack::filled() const {
    return QRectF(0, 0, width() * std::clamp(value_, 0.0, 1.0), height());
}

void ProgressTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ui::capsule(rect()), ui::kit::withOpacity(primaryColour(), 0.1));
    if (value_ <= 0) return;
    // The light scheme's lime hardly differs from the track: a capsule of the accent's ink a point larger lies
    // under the fill, so its end shows a rim that reads at least 3:1 against the track (its top and bottom fall
    // outside the bar).
    painter.fillPath(ui::capsule(filled().adjusted(-1, -1, 1, 1)), welcomeAccentInk());
    painter.fillPath(ui::capsule(filled()), welcomeAccent());
}

PreparationScene::PreparationScene(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(22);
    column->addStretch(1);
    character_ = new CharacterCanvas(CharacterCanvas::Kind::preparing, this);
    character_->setFixedSize(230, 230);
    column->addWidget(character_, 0, Qt::AlignHCenter);
    QFont titleFont = ui::font(30, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
    column->addWidget(new ui::kit::KitLabel(title(), titleFont, ui::ColourRole::text, this), 0, Qt::AlignHCenter);
    status_ = new ui::kit::KitLabel(QString(), ui::font(13), ui::ColourRole::secondaryText, this);
    column->addWidget(status_, 0, Qt::AlignHCenter);

    auto* block = new QWidget(this);
    block->setFixedWidth(340);
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 0, 0, 0);
    blockColumn->setSpacing(10);
    bar_ = new ProgressTrack(block);
    blockColumn->addWidget(bar_);
    percent_ = accentLabel(QString(), ui::monospacedFont(TextStyle::callout), block);
    percent_->setAlignment(Qt::AlignHCenter);
    blockColumn->addWidget(percent_);
    column->addWidget(block, 0, Qt::AlignHCenter);
    column->addWidget(new ui::kit::KitLabel(core::localized("Yaklaşık 30 saniye · Bağlantıya göre biraz uzayabilir"),
                                            ui::font(TextStyle::caption), ui::ColourRole::secondaryText, this),
                      0, Qt::AlignHCenter);
    column->addStretch(1);

    timeline_ = new CanvasTimeline(
        this, context.services.clock, context.services.scheduler, [] { return 100ms; },
        [this](double time) { tick(time); });
    ui::followScheme(*this, [this] { update(); });
}

void PreparationScene::tick(double time) {
    const server::MokuAccount& account = context_.services.account;
    const bool still =
        !island::ZiboCharacter::motionEnabled(ui::kit::appearance().reduceMotion(), context_.services.preferences);
    character_->update(time, still);
    const QString status =
        account.preparationFinished()
            ? core::localized("Her şey hazır.")
            : core::localized("Çekmece, Zibo AI, Zibo Meet ve Bildirimler tercihlerini hazırlıyorum.");
    // A screen reader's user hears what the scene is doing, each quarter of the way and the end: not each tick.
    if (status != status_->text()) {
        status_->setText(status);
        ui::announce(*this, status);
    }
    const double progress = preparationProgress(account.preparationStartedAt(), context_.services.clock.now(),
                                                account.preparationFinished());
    bar_->setValue(progress);
    percent_->setText(progressPercent(progress));
    const int quarter = int(progress * 4);
    if (quarter != toldQuarter_ && quarter < 4) ui::announce(*this, percent_->text());
    toldQuarter_ = quarter;
}

QString PreparationScene::title() const {
    return core::localized("Senin için hazırlanıyorum.");
}

void PreparationScene::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ui::kit::SettingsTheme::base());
}

}  // namespace tavlo::onboarding::welcome
