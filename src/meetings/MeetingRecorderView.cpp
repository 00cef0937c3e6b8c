#include "meetings/MeetingRecorderView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "meetings/MokuMeeting.h"
#include "ui/DestructiveQuestion.h"
#include "ui/Labels.h"
#include "ui/RoleText.h"
#include "ui/SchemeIcon.h"
#include "ui/Typography.h"
#include "ui/kit/OutlinedTextEdit.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::meetings {
namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

}  // namespace

MeetingRecorderView::MeetingRecorderView(MokuMeeting& meeting, QWidget* parent) : QWidget(parent), meeting_(meeting) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(buildTitle());
    layout->addWidget(buildApplicationBlock());
    layout->addWidget(buildStatus());
    layout->addWidget(buildClock());
    layout->addLayout(buildControls());
    layout->addWidget(buildNotes());
    layout->addWidget(buildDiscard(), 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(&meeting_, &MokuMeeting::changed, this, &MeetingRecorderView::update);
    connect(&meeting_, &MokuMeeting::elapsedChanged, this, &MeetingRecorderView::updateClock);
    update();
}

QWidget* MeetingRecorderView::buildTitle() {
    title_ = new ui::kit::ZiboTextField(this);
    title_->setObjectName(QStringLiteral("title"));
    title_->setPlaceholderText(core::localized("Toplantı başlığı"));
    title_->setAccessibleName(core::localized("Toplantı başlığı"));
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) { meeting_.setTitle(text); });
    return title_;
}

// The application to record with its reload, and what a recording costs and where it is kept.
QWidget* MeetingRecorderView::buildApplicationBlock() {
    applicationBlock_ = new QWidget(this);
    auto* block = new QVBoxLayout(applicationBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    auto* pickerRow = new QHBoxLayout();
    auto* label = new QLabel(core::localized("Uygulama"), applicationBlock_);
    pickerRow->addWidget(label);
    picker_ = new QComboBox(applicationBlock_);
    picker_->setObjectName(QStringLiteral("application"));
    // Heard by the label beside it, with the application chosen as its value.
    picker_->setAccessibleName(label->text());
    label->setBuddy(picker_);
    picker_->setToolTip(core::localized("Tarayıcı seçildiğinde diğer sekmelerin sesi de kayda girebilir."));
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { meeting_.setApplicationID(picker_->itemData(index).toString()); });
    pickerRow->addWidget(picker_, 1);
    reload_ = new QToolButton(applicationBlock_);
    reload_->setObjectName(QStringLiteral("reload"));
    reload_->setIcon(ui::textColourIcon(QStringLiteral("arrow.clockwise"), *reload_));
    reload_->setAutoRaise(true);
    reload_->setCursor(Qt::PointingHandCursor);
    reload_->setAccessibleName(core::localized("Uygulamaları yenile"));
    connect(reload_, &QToolButton::clicked, this, [this] { meeting_.loadApplications(); });
    pickerRow->addWidget(reload_);
    block->addLayout(pickerRow);
    block->addWidget(ui::caption(core::localized("Toplantı uygulaman açıkken listede görünür."), this));
    block->addWidget(ui::caption(core::localized("Uygulama sesi + mikrofon · 30 dk · 1 AI hakkı"), this));
    block->addWidget(ui::caption(core::localized("Ses kaydı ve notlar hesabında saklanır."), this));
    return applicationBlock_;
}

QWidget* MeetingRecorderView::buildStatus() {
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return status_;
}

QWidget* MeetingRecorderView::buildClock() {
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("clock"));
    QFont clockFont = ui::monospacedSystemFont();
    clockFont.setPointSizeF(clockFont.pointSizeF() * 1.8);
    clock_->setFont(clockFont);
    return clock_;
}

// One row of every phase's buttons; update() shows those of the present phase.
QLayout* MeetingRecorderView::buildControls() {
    auto* controls = new QHBoxLayout();
    pause_ = button(core::localized("Duraklat"), "pause", this);
    resume_ = button(core::localized("Devam et"), "resume", this);
    finish_ = button(core::localized("Kaydı bitir"), "finish", this);
    start_ = button(core::localized("Kaydı başlat"), "start", this);
    retry_ = button(core::localized("Kaydı tamamla"), "retry", this);
    finish_->setDefault(true);
    start_->setDefault(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(80);
    progress_->setTextVisible(false);
    connect(pause_, &QPushButton::clicked, this, [this] { meeting_.pause(); });
    connect(resume_, &QPushButton::clicked, this, [this] { meeting_.resume(); });
    connect(finish_, &QPushButton::clicked, this, [this] { meeting_.finish(); });
    connect(start_, &QPushButton::clicked, this, [this] { meeting_.start(); });
    connect(retry_, &QPushButton::clicked, this, [this] { meeting_.process(); });
    for (QWidget* control :
         {static_cast<QWidget*>(pause_), static_cast<QWidget*>(resume_), static_cast<QWidget*>(finish_),
          static_cast<QWidget*>(start_), static_cast<QWidget*>(retry_), static_cast<QWidget*>(progress_)}) {
        controls->addWidget(control);
    }
    controls->addStretch(1);
    return controls;
}

QWidget* MeetingRecorderView::buildNotes() {
    notesBlock_ = new QWidget(this);
    auto* notesLayout = new QVBoxLayout(notesBlock_);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(core::localized("Not ekle"), notesBlock_);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    notesLayout->addWidget(heading);
    notes_ = new ui::kit::OutlinedTextEdit(notesBlock_);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setMinimumHeight(100);
    // Tab leaves the notes for the next control, as in the chat's field.
    notes_->setTabChangesFocus(true);
    notes_->setAccessibleName(core::localized("Toplantıya not ekle"));
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] { meeting_.setManualNotes(notes_->toPlainText()); });
    notesLayout->addWidget(notes_);
    return notesBlock_;
}

QWidget* MeetingRecorderView::buildDiscard() {
    discard_ = button(core::localized("Kaydı iptal et"), "discard", this);
    ui::useRoleColour(*discard_, ui::ColourRole::error);
    connect(discard_, &QPushButton::clicked, this, &MeetingRecorderView::confirmDiscard);
    return discard_;
}

void MeetingRecorderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadApplicationsIfNeeded();
}

void MeetingRecorderView::loadApplicationsIfNeeded() {
    if (meeting_.applications().isEmpty() && !meeting_.active()) meeting_.loadApplications();
}

void MeetingRecorderView::update() {
    using Phase = MokuMeeting::Phase;
    const Phase phase = meeting_.phase();
    const bool locked = meeting_.active() || meeting_.canRetry();

    if (title_->text() != meeting_.title()) title_->setText(meeting_.title());
    title_->setEnabled(!locked);
    applicationBlock_->setVisible(!locked);
    {
        const QSignalBlocker blocker(picker_);
        picker_->clear();
        if (meeting_.applications().isEmpty()) {
            picker_->addItem(core::localized("Uygulama seç"), QString());
        }
        for (const auto& application : meeting_.applications()) {
            picker_->addItem(application.name, application.bundleIdentifier);
        }
        picker_->setCurrentIndex(std::max(0, picker_->findData(meeting_.applicationID())));
    }

    status_->setVisible(!meeting_.message().isEmpty());
    status_->setText(meeting_.message());
    status_->setPalette(palette());
    ui::useRoleColour(*status_, phase == Phase::Failed ? ui::ColourRole::error : ui::ColourRole::paletteSecondaryText);

    updateClock();
    const bool recording = phase == Phase::Recording;

    pause_->setVisible(recording);
    resume_->setVisible(phase == Phase::Paused);
    finish_->setVisible(recording || phase == Phase::Paused);
    start_->setVisible(phase == Phase::Idle || (phase == Phase::Failed && !meeting_.canRetry()));
    start_->setEnabled(!meeting_.applicationID().isEmpty());
    retry_->setVisible(phase == Phase::Failed && meeting_.canRetry());
    progress_->setVisible(phase == Phase::Preparing || phase == Phase::Processing);

    notesBlock_->setVisible(recording || phase == Phase::Paused);
    if (notes_->toPlainText() != meeting_.manualNotes()) {
        const QSignalBlocker blocker(notes_);
        notes_->setPlainText(meeting_.manualNotes());
    }
    discard_->setVisible(recording || phase == Phase::Paused || phase == Phase::Failed || phase == Phase::Complete);
}

void MeetingRecorderView::confirmDiscard() {
    auto* box = new QMessageBox(QMessageBox::Warning, core::localized("Kayıt iptal edilsin mi?"),
                                core::localized("Kaydedilmemiş ses ve notlar silinir. Hesabına kaydedilen "
                                                "toplantılar korunur."),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("discardConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* discard =
        ui::addDestructiveChoices(*box, core::localized("Kaydı iptal et"), core::localized("Vazgeç")).destroy;
    connect(discard, &QPushButton::clicked, this, [this] { meeting_.reset(); });
    box->open();
}

void MeetingRecorderView::updateClock() {
    clock_->setVisible(meeting_.active() || meeting_.elapsed() > 0);
    const bool recording = meeting_.phase() == MokuMeeting::Phase::Recording;
    clock_->setText((recording ? QStringLiteral("● ") : QStringLiteral("∿ ")) + meeting_.elapsedLabel());
    clock_->setPalette(palette());
    if (recording) ui::useRoleColour(*clock_, ui::ColourRole::error);
}

}  // namespace tavlo::meetings
