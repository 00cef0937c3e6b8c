#include "meetings/MeetingDetailView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingSubtitle.h"
#include "meetings/MokuMeeting.h"
#include "server/MokuNotes.h"
#include "server/ServerError.h"
#include "ui/DestructiveQuestion.h"
#include "ui/Labels.h"
#include "ui/SchemeIcon.h"
#include "ui/kit/OutlinedTextEdit.h"

namespace tavlo::meetings {
namespace {

const QString kApp = QStringLiteral("app");
const QString kMicrophone = QStringLiteral("microphone");

QLabel* caption(QWidget* parent, const char* name, bool error = false) {
    QLabel* label = error ? ui::errorCaption(QString(), parent) : ui::caption(QString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

MeetingDetailView::MeetingDetailView(const server::MokuNote& note, MokuMeeting& meeting, server::MokuNotes& notes,
                                     std::unique_ptr<MeetingPlayback> playback, QWidget* parent)
    : QWidget(parent),
      meeting_(meeting),
      notes_(notes),
      playback_(std::move(playback)),
      draft_(notes.meetingDrafts().value(note.id, note)),
      saved_(note),
      wasActive_(meeting.active()) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(buildTopBar());
    layout->addWidget(buildBody(), 1);
    errorLabel_ = caption(this, "error", true);
    errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(errorLabel_);
    layout->addLayout(buildSaveBar());
    followChanges();
}

// Back to the list on the left, deleting on the right.
QLayout* MeetingDetailView::buildTopBar() {
    auto* top = new QHBoxLayout();
    auto* back = new QPushButton(core::localized("Tüm toplantılar"), this);
    back->setObjectName(QStringLiteral("back"));
    back->setIcon(ui::textColourIcon(QStringLiteral("chevron.left"), *back));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, &MeetingDetailView::goBack);
    top->addWidget(back);
    top->addStretch(1);
    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("delete"));
    delete_->setIcon(ui::textColourIcon(QStringLiteral("trash"), *delete_));
    delete_->setAutoRaise(true);
    delete_->setToolTip(core::localized("Toplantıyı sil"));
    delete_->setAccessibleName(core::localized("Toplantıyı sil"));
    connect(delete_, &QToolButton::clicked, this, &MeetingDetailView::confirmDelete);
    top->addWidget(delete_);
    return top;
}

// The scrolling body: title, subtitle, the recordings and the notes.
QWidget* MeetingDetailView::buildBody() {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(14);
    title_ = new QLineEdit(body);
    title_->setObjectName(QStringLiteral("title"));
    title_->setPlaceholderText(core::localized("Toplantı başlığı"));
    title_->setAccessibleName(core::localized("Toplantı başlığı"));
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) {
        server::MokuNote edited = draft_;
        edited.title = text;
        setDraft(edited);
    });
    column->addWidget(title_);
    subtitle_ = caption(body, "subtitle");
    column->addWidget(subtitle_);

    column->addWidget(buildAudioSection(body));

    column->addWidget(heading(core::localized("Toplantı notları"), body));
    content_ = new ui::kit::OutlinedTextEdit(body);
    content_->setObjectName(QStringLiteral("content"));
    content_->setMinimumHeight(220);
    // Tab leaves the notes for the next control, as in the chat's field.
    content_->setTabChangesFocus(true);
    content_->setAccessibleName(core::localized("Toplantı notları"));
    connect(content_, &QPlainTextEdit::textChanged, this, [this] {
        server::MokuNote edited = draft_;
        edited.content = content_->toPlainText();
        setDraft(edited);
    });
    column->addWidget(content_);
    scroll->setWidget(body);
    return scroll;
}

// The recordings: one row per source, the position and why nothing plays.
QWidget* MeetingDetailView::buildAudioSection(QWidget* body) {
    auto* audio = new QFrame(body);
    audio->setObjectName(QStringLiteral("audioSection"));
    audio->setAutoFillBackground(true);
    auto* audioLayout = new QVBoxLayout(audio);
    audioLayout->setSpacing(10);
    audioLayout->setContentsMargins(12, 12, 12, 12);
    audioLayout->addWidget(heading(core::localized("Ses kaydı"), audio));
    noRecording_ = caption(audio, "noRecording");
    noRecording_->setText(core::localized("Bu toplantının ses kaydı bulunmuyor."));
    audioLayout->addWidget(noRecording_);
    cutShort_ = caption(audio, "cutShort", true);
    audioLayout->addWidget(cutShort_);
    const auto makeRow = [&](const QString& source, const char* name) {
        auto* row = new QPushButton(audio);
        row->setObjectName(QString::fromLatin1(name));
        row->setFlat(true);
        row->setStyleSheet(QStringLiteral("text-align: left;"));
        connect(row, &QPushButton::clicked, this, [this, source] { playback_->toggle(saved_.id, source); });
        audioLayout->addWidget(row);
        return row;
    };
    appRow_ = makeRow(kApp, "appRecording");
    microphoneRow_ = makeRow(kMicrophone, "microphoneRecording");
    position_ = new QSlider(Qt::Horizontal, audio);
    position_->setObjectName(QStringLiteral("position"));
    position_->setAccessibleName(core::localized("Ses kaydı konumu"));
    connect(position_, &QSlider::valueChanged, this, [this](int value) { playback_->seek(value / 1000.0); });
    audioLayout->addWidget(position_);
    positionText_ = caption(audio, "positionText");
    audioLayout->addWidget(positionText_);
    finishFirst_ = caption(audio, "finishFirst");
    finishFirst_->setText(core::localized("Dinlemek için aktif kaydı bitir."));
    audioLayout->addWidget(finishFirst_);
    playbackError_ = caption(audio, "playbackError", true);
    audioLayout->addWidget(playbackError_);
    return audio;
}

QLayout* MeetingDetailView::buildSaveBar() {
    auto* bottom = new QHBoxLayout();
    saveState_ = caption(this, "saveState");
    bottom->addWidget(saveState_);
    bottom->addStretch(1);
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("save"));
    connect(save_, &QPushButton::clicked, this, &MeetingDetailView::save);
    auto* shortcut = new QShortcut(QKeySequence::Save, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (save_->isEnabled()) save();
    });
    bottom->addWidget(save_);
    return bottom;
}

// Shows the draft and follows the recorder, the saved notes and the playback.
void MeetingDetailView::followChanges() {
    title_->setText(draft_.title);
    // A long title is read from its start, not scrolled to the end where setText leaves the cursor.
    title_->setCursorPosition(0);
    content_->setPlainText(draft_.content);
    connect(&meeting_, &MokuMeeting::changed, this, [this] {
        // A recording that starts stops whatever plays.
        if (meeting_.active() && !wasActive_) playback_->stop();
        wasActive_ = meeting_.active();
        update();
    });
    connect(&notes_, &server::MokuNotes::changed, this, &MeetingDetailView::update);
    connect(playback_.get(), &MeetingPlayback::changed, this, &MeetingDetailView::update);
    update();
}

MeetingDetailView::~MeetingDetailView() = default;

void MeetingDetailView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    playback_->stop();
}

void MeetingDetailView::setDraft(const server::MokuNote& draft) {
    if (draft_ == draft) return;
    draft_ = draft;
    notes_.setMeetingDraft(saved_.id, draft_ == saved_ ? std::nullopt : std::optional(draft_));
    update();
}

void MeetingDetailView::update() {
    const bool changed = draft_ != saved_;
    delete_->setEnabled(!busy_ && !notes_.busy());
    subtitle_->setText(meetingSubtitle(saved_));
    const QStringList sources = saved_.audioSources.value_or(QStringList());
    noRecording_->setVisible(sources.isEmpty());
    // The note just made of a recording that stopped before the user finished it says why it is short.
    const bool justMade = meeting_.phase() == MokuMeeting::Phase::Complete && meeting_.selectedMeetingID() == saved_.id;
    const std::optional<QString> cutShort = justMade ? meeting_.stopReason() : std::nullopt;
    cutShort_->setVisible(cutShort.has_value());
    cutShort_->setText(core::localized("Kayıt durdu: %1").arg(cutShort.value_or(QString())));
    const bool rowsEnabled = !playback_->loading() && !meeting_.active();
    for (auto [row, source, label] : {std::tuple{appRow_, kApp, core::localized("Toplantı sesi")},
                                      std::tuple{microphoneRow_, kMicrophone, core::localized("Mikrofonum")}}) {
        row->setVisible(sources.contains(source));
        row->setEnabled(rowsEnabled);
        const bool current = playback_->source() == source;
        const bool playing = current && playback_->playing();
        // The glyph comes from the symbol table, which every font can draw; the name says what a press does.
        row->setIcon(ui::textColourIcon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), *row));
        row->setAccessibleName((playing ? core::localized("Duraklat: %1") : core::localized("Oynat: %1")).arg(label));
        const QString spinner = current && playback_->loading() ? QStringLiteral("  …") : QString();
        row->setText(label + spinner);
    }
    const bool known = playback_->duration() > 0;
    position_->setVisible(known);
    positionText_->setVisible(known);
    {
        // The position followed as it plays is no seek.
        const QSignalBlocker quiet(position_);
        position_->setRange(0, int(std::max(playback_->duration(), 1.0) * 1000));
        if (!position_->isSliderDown()) position_->setValue(int(playback_->time() * 1000));
    }
    positionText_->setText(minutesAndSeconds(qint64(playback_->time())) + QStringLiteral(" / ") +
                           minutesAndSeconds(qint64(playback_->duration())));
    finishFirst_->setVisible(meeting_.active());
    playbackError_->setVisible(playback_->error().has_value());
    playbackError_->setText(playback_->error().value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
    errorLabel_->setText(error_.value_or(QString()));
    saveState_->setText(changed ? core::localized("Kaydedilmemiş değişiklikler") : core::localized("Kaydedildi"));
    save_->setText(busy_ ? core::localized("Kaydediliyor…") : core::localized("Kaydet"));
    save_->setEnabled(!busy_ && changed);
}

void MeetingDetailView::goBack() {
    if (draft_ == saved_) {
        meeting_.setSelectedMeetingID(std::nullopt);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, core::localized("Kaydedilmemiş değişiklikler var"), QString(),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("leaveConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* drop =
        ui::addDestructiveChoices(*box, core::localized("Değişiklikleri bırak"), core::localized("Düzenlemeye dön"))
            .destroy;
    connect(drop, &QPushButton::clicked, this, [this] {
        notes_.setMeetingDraft(saved_.id, std::nullopt);
        meeting_.setSelectedMeetingID(std::nullopt);
    });
    box->open();
}

void MeetingDetailView::save() {
    if (busy_ || draft_ == saved_) return;
    busy_ = true;
    update();
    runSave();
}

QCoro::Task<> MeetingDetailView::runSave() {
    QPointer<MeetingDetailView> self(this);
    std::optional<server::MokuNote> stored;
    std::exception_ptr failure;
    try {
        stored = co_await notes_.save(draft_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    busy_ = false;
    if (stored) {
        saved_ = *stored;
        error_.reset();
        {
            const QSignalBlocker titleBlocker(title_);
            const QSignalBlocker contentBlocker(content_);
            title_->setText(stored->title);
            content_->setPlainText(stored->content);
        }
        draft_ = server::MokuNote();
        setDraft(*stored);
    } else {
        error_ = server::userReadableText(failure);
    }
    update();
}

void MeetingDetailView::confirmDelete() {
    auto* box =
        new QMessageBox(QMessageBox::Warning, core::localized("Toplantı silinsin mi?"),
                        core::localized("Ses kayıtları ve toplantı notları silinir."), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("deleteConfirmation"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* remove =
        ui::addDestructiveChoices(*box, core::localized("Toplantıyı sil"), core::localized("Vazgeç")).destroy;
    connect(remove, &QPushButton::clicked, this, [this] { runDelete(); });
    box->open();
}

QCoro::Task<> MeetingDetailView::runDelete() {
    QPointer<MeetingDetailView> self(this);
    co_await notes_.deleteNote(saved_);
    if (!self) co_return;
    if (!notes_.error()) {
        playback_->stop();
        meeting_.setSelectedMeetingID(std::nullopt);
        co_return;
    }
    error_ = notes_.error();
    update();
}

}  // namespace tavlo::meetings
