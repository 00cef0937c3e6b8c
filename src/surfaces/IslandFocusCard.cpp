#include "surfaces/IslandFocusCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/LiveActivity.h"
#include "surfaces/FocusRules.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/HoverButton.h"
#include "surfaces/IslandCard.h"
#include "surfaces/IslandControls.h"
#include "surfaces/LiveLabel.h"
#include "surfaces/MeetButton.h"
#include "surfaces/MokuIslandShape.h"
#include "surfaces/SurfaceText.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Labels.h"
#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"
#include "vude/ZiboFocus.h"

namespace tavlo::surfaces {

namespace {

using namespace std::chrono_literals;

// A preset length: "25 dk" on a capsule, accent while chosen.
class PresetChip : public HoverButton {
public:
    PresetChip(ui::Appearance& appearance, int minutes, std::function<bool()> chosen)
        : HoverButton(appearance), chosen_(std::move(chosen)) {
        setText(core::localized("%1 dk").arg(minutes));
        setFont(ui::font(12, QFont::DemiBold));
        setFixedSize(QFontMetrics(font()).horizontalAdvance(text()) + 22, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool chosen = chosen_();
        ui::paintPlate(painter, QRectF(rect()), -1, chosen ? ui::colors::accent() : ui::colors::ink(dark(), 0.08));
        painter.setPen(chosen ? ui::colors::accentInk() : ui::colors::ink(dark()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    std::function<bool()> chosen_;
};

// A faint rounded fill behind a field or a chip; accent at 25 % while `accented` holds.
class Backdrop : public QWidget {
public:
    Backdrop(ui::Appearance& appearance, double radius, std::function<bool()> accented = {})
        : appearance_(appearance), radius_(radius), accented_(std::move(accented)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double radius = radius_ < 0 ? height() / 2.0 : radius_;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, accented_ && accented_() ? ui::colors::withOpacity(ui::colors::accent(), 0.25)
                                                        : ui::colors::ink(appearance_.dark(), 0.08));
    }

private:
    ui::Appearance& appearance_;
    double radius_;
    std::function<bool()> accented_;
};

// The round close button of the set-up and finished faces.
class CloseButton : public HoverButton {
public:
    explicit CloseButton(ui::Appearance& appearance) : HoverButton(appearance) {
        setFixedSize(22, 22);
        setAccessibleName(core::localized("Kapat"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::ink(dark(), 0.08));
        painter.drawEllipse(QRectF(rect()));
        const double side = ui::symbolSide(10);
        ui::drawSymbol(painter, QStringLiteral("xmark"),
                       QRectF((width() - side) / 2, (height() - side) / 2, side, side), ui::colors::ink(dark()));
    }
};

// The running session's bar: the share done in accent over an ink track, 5 high.
class ProgressBar : public QWidget {
public:
    ProgressBar(ui::Appearance& appearance, std::function<double()> share)
        : appearance_(appearance), share_(std::move(share)) {
        setFixedHeight(5);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 2.5, 2.5);
        painter.fillPath(track, ui::colors::ink(appearance_.dark(), 0.10));
        const double done = width() * share_();
        if (done <= 0) return;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(0, 0, done, height()), 2.5, 2.5);
        painter.fillPath(bar, ui::colors::accent());
    }

private:
    ui::Appearance& appearance_;
    std::function<double()> share_;
};

QHBoxLayout* rowLayout(int spacing) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLineEdit* plainField(const QString& placeholder, double points, bool dark) {
    auto* field = new QLineEdit;
    field->setFrame(false);
    field->setFont(ui::font(points));
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(ui::colors::ink(dark).name()));
    return field;
}

}  // namespace

IslandFocusCard::IslandFocusCard(FocusCardServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("IslandFocusCard"));
    auto* content = new QWidget;
    faceLayout_ = column(content, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new IslandCard(services_.environment.appearance, 14, content));

    auto* close = new CloseButton(services_.environment.appearance);
    close->setParent(this);
    connect(close, &QAbstractButton::clicked, this, [this] {
        services_.focus.dismissResult();
        hidePanel();
    });
    close_ = close;

    ticker_ = new FrameTicker(this, services_.environment.scheduler, 1s, [this] { return face_ == Face::running; });
    auto& focus = services_.focus;
    connect(&focus, &vude::ZiboFocus::sessionChanged, this, &IslandFocusCard::rebuild);
    connect(&focus, &vude::ZiboFocus::resultChanged, this, &IslandFocusCard::rebuild);
    connect(&focus, &vude::ZiboFocus::heldNotificationsChanged, this, &IslandFocusCard::rebuild);
    ui::rebuildOnSchemeChange(*this, services_.environment.appearance, [this] { rebuild(); });
    rebuild();
}

int IslandFocusCard::chosenMinutes() const {
    return focus::chosenMinutes(minutes_, customText_);
}

double IslandFocusCard::barShare() const {
    const auto& focus = services_.focus;
    return focus::doneShare(focus.remaining(), focus.totalSeconds());
}

bool IslandFocusCard::ticking() const {
    return ticker_->isRunning();
}

void IslandFocusCard::rebuild() {
    const auto& focus = services_.focus;
    face_ = focus.result() ? Face::finished : !focus.isActive() ? Face::setup : Face::running;
    if (faceView_) {
        faceView_->hide();
        faceView_->deleteLater();
    }
    custom_ = goal_ = nullptr;
    startButton_ = nullptr;
    presets_.clear();
    faceView_ = face_ == Face::finished ? makeFinished() : face_ == Face::setup ? makeSetup() : makeRunning();
    faceLayout_->addWidget(faceView_);
    // Shown and laid out now, not on the next turn, so the new face is never a blank frame.
    faceView_->show();
    layout()->activate();
    close_->setVisible(face_ != Face::running);
    close_->raise();
    ticker_->sync();
}

void IslandFocusCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    close_->move(width() - 10 - close_->width(), 10);
}

QWidget* IslandFocusCard::makeSetup() {
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto* face = new QWidget;
    auto* layout = column(face, 10);

    auto* header = rowLayout(8);
    header->addWidget(new ui::SymbolView(QStringLiteral("scope"), ui::symbolSide(15), ui::colors::accentText(dark)));
    header->addWidget(ui::textLabel(core::localized("Odak"), 15, QFont::DemiBold, ui::colors::ink(dark)));
    if (const int today = services_.focus.todayMinutes(); today >= 1)
        header->addWidget(
            ui::textLabel(core::localized("Bugün %1 dk").arg(today), 11, QFont::Normal, ui::colors::secondary(dark)));
    header->addStretch();
    layout->addLayout(header);

    auto* lengths = rowLayout(6);
    for (const int preset : vude::ZiboFocus::presets) {
        auto* chip =
            new PresetChip(appearance, preset, [this, preset] { return customText_.isEmpty() && minutes_ == preset; });
        connect(chip, &QAbstractButton::clicked, this, [this, preset] {
            minutes_ = preset;
            custom_->clear();
        });
        presets_ << chip;
        lengths->addWidget(chip);
    }
    auto* customChip = new Backdrop(appearance, -1, [this] { return !customText_.isEmpty(); });
    customChip->setFixedHeight(26);
    auto* customRow = new QHBoxLayout(customChip);
    customRow->setContentsMargins(9, 0, 9, 0);
    customRow->setSpacing(4);
    custom_ = plainField(core::localized("Özel"), 12, dark);
    custom_->setFixedWidth(34);
    custom_->setAlignment(Qt::AlignCenter);
    custom_->setText(customText_);
    customRow->addWidget(custom_);
    customRow->addWidget(ui::textLabel(core::localized("dk"), 11, QFont::Normal, ui::colors::secondary(dark)));
    lengths->addWidget(customChip);
    lengths->addStretch();
    layout->addLayout(lengths);
    connect(custom_, &QLineEdit::textChanged, this, [this, customChip](const QString& typed) {
        const QString kept = focus::customLength(typed);
        if (kept != typed) {
            custom_->setText(kept);
            return;
        }
        customText_ = kept;
        customChip->update();
        refreshSetup();
    });

    auto* goalBox = new Backdrop(appearance, 10);
    goalBox->setFixedHeight(30);
    auto* goalRow = new QHBoxLayout(goalBox);
    goalRow->setContentsMargins(12, 0, 12, 0);
    goal_ = plainField(core::localized("Neye odaklanıyorsun? (isteğe bağlı)"), 12.5, dark);
    goal_->setText(goalText_);
    goalRow->addWidget(goal_);
    layout->addWidget(goalBox);
    connect(goal_, &QLineEdit::textChanged, this, [this](const QString& text) { goalText_ = text; });
    connect(goal_, &QLineEdit::returnPressed, this, &IslandFocusCard::start);

    auto* startRow = rowLayout(10);
    startButton_ = new MeetButton(appearance, core::localized("%1 dk odaklan").arg(chosenMinutes()),
                                  QStringLiteral("play.fill"), true);
    connect(startButton_, &QAbstractButton::clicked, this, &IslandFocusCard::start);
    startRow->addWidget(startButton_);
    auto* hint = ui::textLabel(core::localized("Zibo yanına gelir, ekran sadeleşir."), 11, QFont::Normal,
                               ui::colors::secondary(dark));
    hint->setWordWrap(true);
    startRow->addWidget(hint, 1);
    layout->addLayout(startRow);
    layout->addStretch();
    refreshSetup();
    return face;
}

void IslandFocusCard::refreshSetup() {
    if (!startButton_) return;
    startButton_->setText(core::localized("%1 dk odaklan").arg(chosenMinutes()));
    startButton_->setFixedSize(startButton_->sizeHint());
    startButton_->setEnabled(focus::canStart(chosenMinutes()));
    for (QAbstractButton* chip : presets_) chip->update();
}

void IslandFocusCard::start() {
    const int minutes = chosenMinutes();
    if (!focus::canStart(minutes)) return;
    if (QWidget* typing = focusWidget()) typing->clearFocus();
    services_.focus.start(minutes, goalText_);
    goalText_.clear();
    customText_.clear();
    if (goal_) goal_->clear();
    if (custom_) custom_->clear();
    hidePanel();
    services_.island.close();
}

QWidget* IslandFocusCard::makeRunning() {
    const bool dark = services_.environment.appearance.dark();
    auto& focus = services_.focus;
    auto* face = new QWidget;
    auto* layout = column(face, 10);

    auto* header = rowLayout(8);
    header->addWidget(new ui::SymbolView(QStringLiteral("scope"), ui::symbolSide(15), ui::colors::accentText(dark)));
    header->addWidget(ui::textLabel(core::localized("Odaklanıyorsun"), 15, QFont::DemiBold, ui::colors::ink(dark)));
    header->addStretch();
    auto* remaining = new LiveLabel([this] { return island::liveActivity::clock(services_.focus.remaining()); });
    remaining->setFont(ui::font(22, QFont::DemiBold));
    ui::setTextColour(*remaining, ui::colors::accentText(dark));
    header->addWidget(remaining);
    layout->addLayout(header);

    auto* bar = new ProgressBar(services_.environment.appearance, [this] { return barShare(); });
    bar->setObjectName(QStringLiteral("focusBar"));
    layout->addWidget(bar);

    if (!focus.goal().isEmpty()) {
        auto* goal = rowLayout(6);
        goal->addWidget(new ui::SymbolView(QStringLiteral("target"), ui::symbolSide(12.5), ui::colors::ink(dark)), 0,
                        Qt::AlignTop);
        auto* text = ui::textLabel(focus.goal(), 12.5, QFont::Normal, ui::colors::ink(dark));
        text->setWordWrap(true);
        text->setMaximumHeight(2 * text->fontMetrics().lineSpacing());
        goal->addWidget(text, 1);
        layout->addLayout(goal);
    }

    auto* actions = rowLayout(10);
    actions->addStretch();
    auto* finish = new MeetButton(services_.environment.appearance, core::localized("Şimdi bitir"),
                                  QStringLiteral("stop.fill"), false);
    connect(finish, &QAbstractButton::clicked, this, [this] {
        services_.focus.finish(false);
        hidePanel();
    });
    actions->addWidget(finish);
    if (const int held = focus.heldNotifications(); held >= 1)
        actions->addWidget(ui::textLabel(core::localized("%1 bildirim bekliyor").arg(held), 11, QFont::Normal,
                                         ui::colors::secondary(dark)));
    actions->addStretch();
    layout->addLayout(actions);
    layout->addStretch();
    return face;
}

QWidget* IslandFocusCard::makeFinished() {
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    const vude::ZiboFocus::Result result = *services_.focus.result();
    auto* face = new QWidget;
    auto* layout = column(face, 10);

    auto* header = rowLayout(8);
    header->addWidget(
        new ui::SymbolView(QStringLiteral("party.popper.fill"), ui::symbolSide(15), ui::colors::accentText(dark)));
    header->addWidget(ui::textLabel(core::localized("%1 dakika odaklandın!").arg(result.minutes), 15, QFont::DemiBold,
                                    ui::colors::ink(dark)));
    header->addStretch();
    layout->addLayout(header);

    if (!result.goal.isEmpty()) {
        auto* line = ui::textLabel(core::localized("“%1” için iyi bir çalışmaydı. Tamamladın mı?").arg(result.goal),
                                   12.5, QFont::Normal, ui::colors::secondary(dark));
        line->setWordWrap(true);
        line->setMaximumHeight(2 * line->fontMetrics().lineSpacing());
        layout->addWidget(line);
    }

    if (result.held >= 1) {
        auto* notices = new MeetButton(appearance, core::localized("Odak sırasında %1 bildirim geldi").arg(result.held),
                                       QStringLiteral("bell.fill"), false);
        notices->setObjectName(QStringLiteral("heldNotices"));
        connect(notices, &QAbstractButton::clicked, this, [this] {
            services_.focus.dismissResult();
            hidePanel();
            services_.island.select(island::MokuIslandTab::notifications);
        });
        layout->addWidget(notices);
    }

    auto* actions = rowLayout(8);
    actions->addStretch();
    auto* pause = new MeetButton(appearance, core::localized("5 dk mola"), QStringLiteral("cup.and.saucer.fill"), true);
    connect(pause, &QAbstractButton::clicked, this, [this] {
        services_.startBreak(5);
        services_.focus.dismissResult();
        hidePanel();
        services_.island.showToast(core::localized("Mola başladı. Biraz gerin"));
    });
    actions->addWidget(pause);
    auto* again =
        new MeetButton(appearance, core::localized("Tekrar odaklan"), QStringLiteral("arrow.clockwise"), false);
    connect(again, &QAbstractButton::clicked, this, [this] { services_.focus.dismissResult(); });
    actions->addWidget(again);
    actions->addStretch();
    layout->addLayout(actions);
    layout->addStretch();
    return face;
}

// The island controller sets the flag and moves the keyboard focus; the home
// that shows the card owns the transition.
void IslandFocusCard::hidePanel() {
    services_.island.showFocusPanel(false);
}

}  // namespace tavlo::surfaces
