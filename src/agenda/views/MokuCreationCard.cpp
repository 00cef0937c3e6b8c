#include "agenda/views/MokuCreationCard.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "agenda/MokuAgendaCreation.h"
#include "agenda/VoiceActivity.h"
#include "agenda/views/CardStyle.h"
#include "core/Localization.h"
#include "ui/Labels.h"

namespace tavlo::agenda::views {
namespace {

QDateTimeEdit* dateTimeField(QWidget* parent) {
    auto* field = new QDateTimeEdit(parent);
    field->setDisplayFormat(QStringLiteral("d MMM yyyy HH:mm"));
    field->setCalendarPopup(true);
    field->setTimeSpec(Qt::LocalTime);
    return field;
}

}  // namespace

MokuCreationCard::MokuCreationCard(MokuAgendaCreation& model, VoiceActivity& voice, AgendaShell shell,
                                   std::function<void(QString)> result, QWidget* parent)
    : QFrame(parent), model_(model), voice_(voice), shell_(std::move(shell)), result_(std::move(result)) {
    styleCard(*this, QStringLiteral("creationCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    layout->addLayout(buildHeader());
    layout->addLayout(buildFields());
    layout->addLayout(buildButtons());
    layout->addStretch();

    connectControls();
    followModel();
    render();
}

QLayout* MokuCreationCard::buildHeader() {
    auto* header = new QHBoxLayout;
    heading_ = new QLabel(this);
    QFont headline = heading_->font();
    headline.setBold(true);
    heading_->setFont(headline);
    header->addWidget(heading_);
    header->addStretch();
    header->addWidget(ui::caption(core::localized("Taslak"), this));
    return header;
}

// The draft's title, its times, where it goes (with the access it needs) and its error.
QLayout* MokuCreationCard::buildFields() {
    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    fields->setContentsMargins(0, 0, 4, 0);
    fields->addWidget(ui::caption(core::localized("Başlık"), this));
    title_ = new QLineEdit(this);
    title_->setAccessibleName(core::localized("Başlık"));
    fields->addWidget(title_);

    addTimeFields(fields);
    addTargetFields(fields);
    error_ = new QLabel(this);
    ui::styleErrorCaption(*error_);
    fields->addWidget(error_);
    return fields;
}

void MokuCreationCard::addTimeFields(QVBoxLayout* fields) {
    auto* startRow = new QHBoxLayout;
    startLabel_ = new QLabel(this);
    start_ = dateTimeField(this);
    startRow->addWidget(startLabel_);
    startRow->addWidget(start_, 1);
    fields->addLayout(startRow);
    auto* endRow = new QHBoxLayout;
    endLabel_ = new QLabel(core::localized("Bitiş"), this);
    end_ = dateTimeField(this);
    endRow->addWidget(endLabel_);
    endRow->addWidget(end_, 1);
    fields->addLayout(endRow);
    zone_ = ui::caption(core::localized("Saat dilimi: ") + QString::fromUtf8(QTimeZone::systemTimeZoneId()), this);
    fields->addWidget(zone_);
}

// The calendar or list, what the draft goes into, and the rows that ask for access.
void MokuCreationCard::addTargetFields(QVBoxLayout* fields) {
    auto* calendarRow = new QHBoxLayout;
    calendarLabel_ = new QLabel(this);
    calendar_ = new QComboBox(this);
    calendarRow->addWidget(calendarLabel_);
    calendarRow->addWidget(calendar_, 1);
    fields->addLayout(calendarRow);
    targetText_ = ui::caption(QString(), this);
    fields->addWidget(targetText_);
    recheck_ = new QPushButton(core::localized("Yeniden kontrol et"), this);
    fields->addWidget(recheck_, 0, Qt::AlignLeft);
    accessRow_ = new QWidget(this);
    auto* access = new QHBoxLayout(accessRow_);
    access->setContentsMargins(0, 0, 0, 0);
    permission_ = new QPushButton(core::localized("İzin ver"), accessRow_);
    settings_ = new QPushButton(core::localized("Masaüstü ayarlarını aç"), accessRow_);
    access->addWidget(permission_);
    access->addWidget(settings_);
    access->addStretch();
    fields->addWidget(accessRow_);
}

QLayout* MokuCreationCard::buildButtons() {
    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(core::localized("Vazgeç"), this);
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    buttons->addWidget(cancel_);
    buttons->addStretch();
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(60);
    progress_->setTextVisible(false);
    buttons->addWidget(progress_);
    save_ = new QPushButton(core::localized("Kaydet"), this);
    save_->setDefault(true);
    buttons->addWidget(save_);
    return buttons;
}

// Each edit goes into the draft; the buttons ask the creation flow.
void MokuCreationCard::connectControls() {
    connect(title_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.edit([&](MokuCreationDraft& draft) { draft.title = text; }); });
    connect(start_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        model_.edit([&](MokuCreationDraft& draft) { draft.start = value.toUTC(); });
    });
    connect(end_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        model_.edit([&](MokuCreationDraft& draft) { draft.end = value.toUTC(); });
    });
    connect(calendar_, &QComboBox::activated, this, [this](int index) {
        const QString id = calendar_->itemData(index).toString();
        model_.edit([&](MokuCreationDraft& draft) { draft.calendarID = id; });
    });
    connect(recheck_, &QPushButton::clicked, &model_, &MokuAgendaCreation::refresh);
    connect(permission_, &QPushButton::clicked, &model_, &MokuAgendaCreation::requestPermission);
    connect(settings_, &QPushButton::clicked, this, [this] { model_.openPrivacySettings(shell_); });
    connect(cancel_, &QPushButton::clicked, &model_, &MokuAgendaCreation::reset);
    connect(save_, &QPushButton::clicked, this, &MokuCreationCard::saveDraft);
}

// The card shows the flow again after each change, and again after the user comes back.
void MokuCreationCard::followModel() {
    connect(&model_, &MokuAgendaCreation::changed, this, &MokuCreationCard::render);
    connect(&voice_, &VoiceActivity::busyChanged, this, &MokuCreationCard::render);
    // Access granted or taken away in the settings shows as soon as the user comes back.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) model_.refresh();
        });
    }
}

void MokuCreationCard::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (model_.draft() && model_.draft()->title.isEmpty()) title_->setFocus();
}

void MokuCreationCard::saveDraft() {
    if (model_.draft() && model_.draft()->title.trimmed().isEmpty()) title_->setFocus();
    model_.save(result_);
}

void MokuCreationCard::render() {
    const std::optional<MokuCreationDraft>& draft = model_.draft();
    setVisible(draft.has_value());
    if (!draft) return;
    const bool event = draft->kind == MokuCreationKind::event;
    heading_->setText(title(draft->kind));
    if (title_->text() != draft->title) title_->setText(draft->title);
    title_->setPlaceholderText(event ? core::localized("Örn. Ekip toplantısı") : core::localized("Örn. Faturayı öde"));
    startLabel_->setText(event ? core::localized("Başlangıç") : core::localized("Hatırlatma"));
    {
        const QSignalBlocker startBlocker(start_);
        const QSignalBlocker endBlocker(end_);
        start_->setDateTime(draft->start.toLocalTime());
        end_->setDateTime(draft->end.toLocalTime());
    }
    endLabel_->setVisible(event);
    end_->setVisible(event);

    const bool picker = model_.allowed() && !model_.calendars().isEmpty();
    calendarLabel_->setText(event ? core::localized("Takvim") : core::localized("Liste"));
    calendarLabel_->setVisible(picker);
    calendar_->setVisible(picker);
    {
        const QSignalBlocker blocker(calendar_);
        calendar_->clear();
        for (const MokuWritableCalendar& calendar : model_.calendars()) calendar_->addItem(calendar.title, calendar.id);
        calendar_->setCurrentIndex(calendar_->findData(draft->calendarID));
    }
    const bool noCalendars = model_.allowed() && model_.calendars().isEmpty();
    if (noCalendars) {
        targetText_->setText(
            event ? core::localized("Yazılabilir takvim bulunamadı. Takvim uygulamasında bir takvim ekle.")
                  : core::localized("Yazılabilir liste bulunamadı. Görev uygulamasında bir liste ekle."));
    } else if (!model_.allowed()) {
        targetText_->setText(event
                                 ? core::localized("Etkinliği kaydetmek için Takvim erişimi gerekiyor.")
                                 : core::localized("Anımsatıcıyı kaydetmek için görev listelerine erişim gerekiyor."));
    }
    targetText_->setVisible(!picker);
    recheck_->setVisible(noCalendars);
    accessRow_->setVisible(!model_.allowed());

    error_->setVisible(model_.error().has_value());
    error_->setText(model_.error().value_or(QString()));
    progress_->setVisible(model_.busy());
    setEnabled(!model_.busy() && !voice_.isBusy());
}

}  // namespace tavlo::agenda::views
