#include "surfaces/MokuIslandMeetView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "meetings/MokuMeeting.h"
#include "server/MokuNotes.h"
#include "surfaces/BusyIndicator.h"
#include "surfaces/HoverButton.h"
#include "surfaces/InkWash.h"
#include "surfaces/IslandCard.h"
#include "surfaces/MeetButton.h"
#include "surfaces/MeetRules.h"
#include "surfaces/SurfaceText.h"
#include "ui/AfterPressReleased.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/ElidedLabel.h"
#include "ui/FocusHandOff.h"
#include "ui/Labels.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"
#include "ui/kit/KitStyle.h"

namespace tavlo::surfaces {

namespace {

using Phase = meetings::MokuMeeting::Phase;

// The recording dot: red with a red glow while recording, orange otherwise.
class MeetRecordingDot : public QWidget {
public:
    MeetRecordingDot() { setFixedSize(19, 19); }
    void set(bool recording) {
        recording_ = recording;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        const QColor colour = recording_ ? ui::colors::red() : ui::colors::orange();
        if (recording_) {
            QRadialGradient glow(centre, 9.5);
            glow.setColorAt(0.47, ui::colors::withOpacity(ui::colors::red(), 0.8));
            glow.setColorAt(1, ui::colors::withOpacity(ui::colors::red(), 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, 9.5, 9.5);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre, 4.5, 4.5);
    }

private:
    bool recording_ = false;
};

// A meeting of the history list: the waveform, the title and detail, a chevron, on a faint wash.
class MeetingRow : public HoverButton {
public:
    MeetingRow(ui::Appearance& appearance, const server::MokuNote& note) : HoverButton(appearance) {
        const bool isDark = appearance.dark();
        setObjectName(note.id);
        setAccessibleName(note.title);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 7, 10, 7);
        row->setSpacing(8);
        row->addWidget(
            new ui::SymbolView(QStringLiteral("waveform"), ui::symbolSide(11), ui::colors::accentText(isDark)));
        auto* texts = column(nullptr, 1);
        // A long title ends in "…" before the chevron.
        auto* title = new ui::ElidedLabel(Qt::ElideRight);
        title->setObjectName(QStringLiteral("meetingTitle"));
        title->setFont(ui::font(12, QFont::DemiBold));
        ui::setTextColour(*title, ui::colors::ink(isDark));
        title->setFullText(note.title);
        texts->addWidget(title);
        // Like the title, the detail gives way in a narrow popover (a 512 wide screen), so the chevron stays in view.
        auto* detail = ui::textLabel(meet::meetingDetail(note), 10.5, QFont::Normal, ui::colors::secondary(isDark));
        detail->setMinimumWidth(1);
        detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        row->addWidget(
            new ui::SymbolView(QStringLiteral("chevron.right"), ui::symbolSide(9), ui::colors::secondary(isDark)));
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(path, ui::colors::ink(dark(), 0.06));
    }
};

}  // namespace

MokuIslandMeetView::MokuIslandMeetView(MeetServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("MokuIslandMeetView"));
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);

    auto* recorder = new QWidget;
    auto* recorderColumn = column(recorder, 10);
    setup_ = makeSetup();
    running_ = makeRunning();
    recorderColumn->addWidget(setup_);
    recorderColumn->addWidget(running_);
    status_ = ui::textLabel(QString(), 11, QFont::Normal, ui::colors::secondary(dark));
    status_->setObjectName(QStringLiteral("meetingStatus"));
    status_->setWordWrap(true);
    status_->setMaximumHeight(3 * status_->fontMetrics().lineSpacing());
    recorderColumn->addWidget(status_);
    recorderColumn->addStretch(1);
    actionRow_ = new QHBoxLayout;
    actionRow_->setSpacing(8);
    recorderColumn->addLayout(actionRow_);
    auto* recorderCard = new IslandCard(appearance, 12, recorder);
    recorderCard->setFixedWidth(330);
    body->addWidget(recorderCard);
    body->addWidget(new IslandCard(appearance, 12, makeHistory()), 1);

    connect(&services_.meeting, &meetings::MokuMeeting::changed, this, &MokuIslandMeetView::refreshRecorder);
    connect(&services_.meeting, &meetings::MokuMeeting::elapsedChanged, this, &MokuIslandMeetView::refreshClock);
    // The rows are replaced once a held one has had its release, or its click is lost.
    historyRefreshes_ = new ui::AfterPressReleased([this] { refreshHistory(); }, this);
    connect(&services_.notes, &server::MokuNotes::changed, historyRefreshes_, &ui::AfterPressReleased::request);
    refreshRecorder();
    refreshHistory();
}

QWidget* MokuIslandMeetView::makeSetup() {
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto* part = new QWidget;
    auto* layout = column(part, 10);
    layout->addWidget(
        ui::textLabel(core::localized("Yeni toplantı kaydı"), 13, QFont::DemiBold, ui::colors::ink(dark)));

    auto* titleWash = new InkWash(appearance, 0.08, 9);
    titleWash->setFixedHeight(28);
    auto* titleRow = new QHBoxLayout(titleWash);
    titleRow->setContentsMargins(10, 0, 10, 0);
    title_ = new QLineEdit;
    title_->setFrame(false);
    title_->setFont(ui::font(12.5));
    title_->setPlaceholderText(core::localized("Toplantı başlığı"));
    // The field is filled with the meeting's title, so its placeholder is never heard.
    title_->setAccessibleName(core::localized("Toplantı başlığı"));
    title_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(ui::colors::ink(dark).name()));
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) { services_.meeting.setTitle(text); });
    titleRow->addWidget(title_);
    layout->addWidget(titleWash);

    auto* applications = new QHBoxLayout;
    applications->setSpacing(6);
    picker_ = new QComboBox;
    picker_->setAccessibleName(core::localized("Uygulama"));
    // The same picker as the meetings window's: the kit's rounded field with its chevron.
    ui::kit::adoptKitLook(picker_);
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { services_.meeting.setApplicationID(picker_->itemData(index).toString()); });
    applications->addWidget(picker_, 1);
    auto* reload = new QToolButton;
    reload->setAutoRaise(true);
    reload->setObjectName(QStringLiteral("reloadApplications"));
    reload->setIcon(ui::sharedSymbolIcon(QStringLiteral("arrow.clockwise"), 13, ui::colors::ink(dark)));
    reload->setToolTip(core::localized("Uygulamaları yenile"));
    reload->setAccessibleName(core::localized("Uygulamaları yenile"));
    connect(reload, &QToolButton::clicked, this, [this] { services_.meeting.loadApplications(); });
    applications->addWidget(reload);
    layout->addLayout(applications);

    auto* hint = ui::textLabel(core::localized("Uygulama sesi ve mikrofon · en fazla 30 dk · 1 AI hakkı"), 10.5,
                               QFont::Normal, ui::colors::secondary(dark));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return part;
}

QWidget* MokuIslandMeetView::makeRunning() {
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto* part = new QWidget;
    auto* layout = column(part, 10);
    auto* status = new QHBoxLayout;
    status->setSpacing(8 - 5);
    dot_ = new MeetRecordingDot;
    status->addWidget(dot_);
    // A long title ends in "…" beside the recording dot.
    runningTitle_ = new ui::ElidedLabel(Qt::ElideRight);
    runningTitle_->setObjectName(QStringLiteral("runningTitle"));
    runningTitle_->setFont(ui::font(13, QFont::DemiBold));
    ui::setTextColour(*runningTitle_, ui::colors::ink(dark));
    status->addWidget(runningTitle_, 1);
    layout->addLayout(status);
    clock_ = ui::textLabel(QString(), 34, QFont::DemiBold, ui::colors::ink(dark));
    clock_->setObjectName(QStringLiteral("meetingClock"));
    layout->addWidget(clock_);

    notesBackdrop_ = new InkWash(appearance, 0.07, 10);
    auto* notesRow = column(notesBackdrop_, 0);
    notesRow->setContentsMargins(8, 8, 8, 8);
    notesField_ = new QPlainTextEdit;
    notesField_->setFrameShape(QFrame::NoFrame);
    // Tab leaves the notes for the next control, as in the chat's field.
    notesField_->setTabChangesFocus(true);
    notesField_->setFont(ui::font(12));
    notesField_->setPlaceholderText(core::localized("Toplantıya not ekle…"));
    notesField_->setAccessibleName(core::localized("Toplantı notları"));
    notesField_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    notesField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notesField_->viewport()->setAutoFillBackground(false);
    notesField_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }").arg(ui::colors::ink(dark).name()));
    notesField_->setFixedHeight(3 * notesField_->fontMetrics().lineSpacing() + 8);
    connect(notesField_, &QPlainTextEdit::textChanged, this, [this] {
        if (notesField_->toPlainText() != services_.meeting.manualNotes())
            services_.meeting.setManualNotes(notesField_->toPlainText());
    });
    notesRow->addWidget(notesField_);
    layout->addWidget(notesBackdrop_);
    return part;
}

QWidget* MokuIslandMeetView::makeHistory() {
    const bool dark = services_.environment.appearance.dark();
    auto* history = new QWidget;
    auto* layout = column(history, 8);
    layout->addWidget(ui::textLabel(QLocale().toUpper(core::localized("Son toplantılar")), 11, QFont::DemiBold,
                                    ui::colors::secondary(dark)));
    auto* body = new QWidget;
    historyBody_ = column(body, 8);
    layout->addWidget(body, 1);
    return history;
}

void MokuIslandMeetView::refreshRecorder() {
    auto& meeting = services_.meeting;
    refreshClock();
    if (title_->text() != meeting.title()) title_->setText(meeting.title());

    const auto& applications = meeting.applications();
    QList<std::pair<QString, QString>> entries;
    if (applications.isEmpty()) entries << std::pair{core::localized("Uygulama seç"), QString()};
    for (const auto& application : applications) entries << std::pair{application.name, application.bundleIdentifier};
    bool same = picker_->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = picker_->itemText(i) == entries[i].first && picker_->itemData(i).toString() == entries[i].second;
    if (!same) {
        picker_->clear();
        for (const auto& [name, id] : entries) picker_->addItem(name, id);
    }
    picker_->setCurrentIndex(std::max(0, picker_->findData(meeting.applicationID())));

    static_cast<MeetRecordingDot*>(dot_)->set(meeting.phase() == Phase::Recording);
    runningTitle_->setFullText(meeting.title());
    notesBackdrop_->setVisible(meet::showsNoteField(meeting.phase()));
    if (notesField_->toPlainText() != meeting.manualNotes()) notesField_->setPlainText(meeting.manualNotes());

    status_->setText(meeting.message());
    status_->setVisible(!meeting.message().isEmpty());
    // The line under the list says why "Kaydı başlat" cannot be pressed, and Tab passes a disabled button by: the list
    // the user chooses from tells it. Set only when it changes, as each setting is told as a change.
    if (picker_->accessibleDescription() != meeting.message()) picker_->setAccessibleDescription(meeting.message());
    ui::setTextColour(*status_, meeting.phase() == Phase::Failed
                                    ? ui::colors::red()
                                    : ui::colors::secondary(services_.environment.appearance.dark()));
    refreshActions();
}

void MokuIslandMeetView::refreshClock() {
    auto& meeting = services_.meeting;
    const bool running = meet::showsRunningPart(meeting.active(), meeting.elapsed());
    setup_->setVisible(!running);
    running_->setVisible(running);
    clock_->setText(meeting.elapsedLabel());
}

void MokuIslandMeetView::refreshActions() {
    auto& meeting = services_.meeting;
    const meet::Action action = meet::actionRow(meeting.phase(), meeting.canRetry());
    if (int(action) == shownAction_) {
        if (action == meet::Action::start && actionRow_->count() > 0)
            actionRow_->itemAt(0)->widget()->setEnabled(!meeting.applicationID().isEmpty());
        return;
    }
    shownAction_ = int(action);
    clearLater(actionRow_);
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    auto button = [&](const QString& title, const QString& symbol, bool prominent, auto call) {
        auto* made = new MeetButton(appearance, title, symbol, prominent);
        connect(made, &QAbstractButton::clicked, this, [this, call] { call(services_.meeting); });
        // The row is made anew as the meeting moves on: the button that comes in the used one's place takes the
        // keyboard over, not the popover's close button.
        ui::handFocusOnLoss(*made, *this, [this, place = actionRow_->count()] { return actionInPlaceOf(place); });
        actionRow_->addWidget(made);
        return made;
    };
    auto finish = [](meetings::MokuMeeting& m) { m.finish(); };
    switch (action) {
        case meet::Action::preparing:
        case meet::Action::processing:
            actionRow_->addWidget(new BusyIndicator(services_.environment, ui::colors::secondary(dark)));
            actionRow_->addWidget(ui::textLabel(action == meet::Action::preparing
                                                    ? core::localized("Hazırlanıyor…")
                                                    : core::localized("Özet hazırlanıyor…"),
                                                12, QFont::Normal, ui::colors::secondary(dark)));
            break;
        case meet::Action::pauseAndFinish:
            button(core::localized("Duraklat"), QStringLiteral("pause.fill"), false,
                   [](meetings::MokuMeeting& m) { m.pause(); });
            button(core::localized("Bitir ve özetle"), QStringLiteral("stop.fill"), true, finish);
            break;
        case meet::Action::resumeAndFinish:
            button(core::localized("Devam et"), QStringLiteral("play.fill"), false,
                   [](meetings::MokuMeeting& m) { m.resume(); });
            button(core::localized("Bitir ve özetle"), QStringLiteral("stop.fill"), true, finish);
            break;
        case meet::Action::retry:
            button(core::localized("Kaydı tamamla"), QStringLiteral("arrow.clockwise"), true,
                   [](meetings::MokuMeeting& m) { m.process(); });
            break;
        case meet::Action::start:
            button(core::localized("Kaydı başlat"), QStringLiteral("record.circle"), true,
                   [](meetings::MokuMeeting& m) { m.start(); })
                ->setEnabled(!meeting.applicationID().isEmpty());
            break;
    }
    actionRow_->addStretch(1);
    for (int i = 0; i < actionRow_->count(); ++i)
        if (QWidget* widget = actionRow_->itemAt(i)->widget()) widget->show();
}

QWidget* MokuIslandMeetView::actionInPlaceOf(int place) const {
    QWidget* first = nullptr;
    for (int i = 0; i < actionRow_->count(); ++i) {
        QWidget* action = qobject_cast<QAbstractButton*>(actionRow_->itemAt(i)->widget());
        if (action == nullptr || !ui::usableForFocus(*action)) continue;
        if (i == place) return action;
        if (first == nullptr) first = action;
    }
    return first;
}

void MokuIslandMeetView::select(const std::optional<QString>& id) {
    selected_ = id;
    refreshHistory();
}

void MokuIslandMeetView::refreshHistory() {
    clearLater(historyBody_);
    listed_.clear();
    detailTitle_ = nullptr;
    auto& appearance = services_.environment.appearance;
    const bool dark = appearance.dark();
    const auto meetings = meet::meetings(services_.notes.notes());
    const auto open = std::find_if(meetings.begin(), meetings.end(),
                                   [&](const server::MokuNote& note) { return selected_ && note.id == *selected_; });
    if (open != meetings.end()) {
        auto* back = plainButton(core::localized("Listeye dön"), 11.5, QFont::DemiBold, ui::colors::accentText(dark));
        back->setObjectName(QStringLiteral("backToList"));
        back->setIcon(ui::sharedSymbolIcon(QStringLiteral("chevron.left"), 12, ui::colors::accentText(dark)));
        connect(back, &QAbstractButton::clicked, this, [this] { select(std::nullopt); });
        historyBody_->addWidget(back, 0, Qt::AlignLeft);
        detailTitle_ = ui::textLabel(open->title, 13, QFont::DemiBold, ui::colors::ink(dark));
        detailTitle_->setWordWrap(true);
        historyBody_->addWidget(detailTitle_);
        auto* content = ui::textLabel(open->content, 12, QFont::Normal, ui::colors::ink(dark, 0.85));
        content->setObjectName(QStringLiteral("meetingContent"));
        content->setWordWrap(true);
        content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        historyBody_->addWidget(quietScrollArea(content), 1);
    } else if (!meetings.isEmpty()) {
        auto* rows = new QWidget;
        auto* rowsColumn = column(rows, 6);
        for (const server::MokuNote& note : meetings.mid(0, meet::listedMeetings)) {
            auto* row = new MeetingRow(appearance, note);
            connect(row, &QAbstractButton::clicked, this, [this, id = note.id] { select(id); });
            rowsColumn->addWidget(row);
            listed_ << note.id;
        }
        rowsColumn->addStretch(1);
        historyBody_->addWidget(quietScrollArea(rows), 1);
    } else {
        auto* empty =
            ui::textLabel(services_.signedIn() ? core::localized("Henüz kaydedilmiş toplantı yok.")
                                               : core::localized("Toplantıları görmek için Zibo hesabınla giriş yap."),
                          12, QFont::Normal, ui::colors::secondary(dark));
        empty->setObjectName(QStringLiteral("meetingsEmpty"));
        empty->setWordWrap(true);
        historyBody_->addWidget(empty);
        historyBody_->addStretch(1);
    }
    for (int i = 0; i < historyBody_->count(); ++i)
        if (QWidget* widget = historyBody_->itemAt(i)->widget()) widget->show();
}

QList<QWidget*> MokuIslandMeetView::actions() const {
    QList<QWidget*> widgets;
    for (int i = 0; i < actionRow_->count(); ++i)
        if (QWidget* widget = actionRow_->itemAt(i)->widget()) widgets << widget;
    return widgets;
}

QStringList MokuIslandMeetView::listedMeetings() const {
    return listed_;
}

void MokuIslandMeetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    appear();
}

void MokuIslandMeetView::appear() {
    // The application list first, then the notes, one after the other.
    QPointer<MokuIslandMeetView> self(this);
    auto steps = [](QPointer<MokuIslandMeetView> view) -> QCoro::Task<> {
        auto& meeting = view->services_.meeting;
        if (meeting.applications().isEmpty() && !meeting.active()) co_await meeting.loadApplications();
        if (!view) co_return;
        if (view->services_.signedIn()) co_await view->services_.notes.refresh();
    };
    steps(self);
}

}  // namespace tavlo::surfaces
