#include "meetings/MokuMeetingView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingListModel.h"
#include "meetings/MeetingLiveBanner.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingRecorderView.h"
#include "meetings/MeetingRowDelegate.h"
#include "meetings/MeetingSearchBox.h"
#include "meetings/MokuMeeting.h"
#include "server/MokuNotes.h"
#include "ui/ColourRoles.h"
#include "ui/Labels.h"
#include "ui/OpeningListView.h"
#include "ui/RoleText.h"
#include "ui/SchemeIcon.h"
#include "ui/SpokenNotice.h"
#include "ui/SymbolView.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::meetings {
namespace {

const QString kMeetingKind = QStringLiteral("meeting");

QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No Tab stop of its own: the controls inside take the focus, and scroll themselves into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

MokuMeetingView::MokuMeetingView(MokuMeeting& meeting, server::MokuNotes& notes, PlaybackFactory makePlayback,
                                 QWidget* parent)
    : QWidget(parent),
      meeting_(meeting),
      notes_(notes),
      makePlayback_(std::move(makePlayback)),
      model_(new MeetingListModel(notes, this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    pages_->addWidget(buildListPage());
    pages_->addWidget(buildRecorderPage());
    // The kit's buttons, drop-down lists and focus rings, as in the settings and the library.
    ui::kit::adoptKitLook(this);

    connect(&meeting_, &MokuMeeting::changed, this, &MokuMeetingView::update);
    // The tick changes the banner's clock and nothing else.
    connect(&meeting_, &MokuMeeting::elapsedChanged, this, &MokuMeetingView::updateBanner);
    connect(&notes_, &server::MokuNotes::changed, this, &MokuMeetingView::update);
    update();
}

// The list page: search and start, the live banner, the error, the states and the meetings.
QWidget* MokuMeetingView::buildListPage() {
    listPage_ = new QWidget(pages_);
    auto* list = new QVBoxLayout(listPage_);
    list->setSpacing(12);
    list->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    header->addWidget(buildSearchBox(), 1);
    start_ = new QPushButton(core::localized("Toplantıyı başlat"), listPage_);
    start_->setObjectName(QStringLiteral("listStart"));
    // The default button is the kit's prominent one, its symbol in the accent's ink as its label.
    start_->setDefault(true);
    start_->setIcon(ui::schemeIcon(QStringLiteral("plus"), [] { return ui::kit::SettingsTheme::ink(); }));
    connect(start_, &QPushButton::clicked, this, &MokuMeetingView::startNew);
    header->addWidget(start_);
    list->addLayout(header);

    banner_ = new MeetingLiveBanner(listPage_);
    connect(banner_, &QPushButton::clicked, this, [this] { meeting_.setShowingRecorder(true); });
    list->addWidget(banner_);

    error_ = new QLabel(listPage_);
    error_->setObjectName(QStringLiteral("error"));
    ui::useRoleColour(*error_, ui::ColourRole::error);
    list->addWidget(error_);
    busy_ = new QProgressBar(listPage_);
    busy_->setObjectName(QStringLiteral("busy"));
    busy_->setRange(0, 0);
    busy_->setMaximumWidth(80);
    busy_->setTextVisible(false);
    list->addWidget(busy_);

    noResults_ = ui::secondaryLabel(core::localized("Toplantı bulunamadı."), listPage_);
    noResults_->setObjectName(QStringLiteral("noResults"));
    noResults_->setContentsMargins(0, 24, 0, 24);
    list->addWidget(noResults_);
    list->addWidget(buildEmptyState());
    list->addWidget(buildMeetingList(), 1);
    return listPage_;
}

// The search field with its clear button and the count of what it finds.
QWidget* MokuMeetingView::buildSearchBox() {
    searchBox_ = new MeetingSearchBox(listPage_);
    search_ = searchBox_->field();
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setSearch(text);
        showListState();
    });
    return searchBox_;
}

QWidget* MokuMeetingView::buildMeetingList() {
    list_ = new ui::OpeningListView(listPage_);
    list_->setObjectName(QStringLiteral("meetingList"));
    list_->setModel(model_);
    list_->setItemDelegate(new MeetingRowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setUniformItemSizes(true);
    // Four points around each row: eight between two rows.
    list_->setSpacing(4);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setAutoFillBackground(false);
    const auto select = [this](const QModelIndex& index) {
        meeting_.setSelectedMeetingID(index.data(MeetingListModel::IdRole).toString());
    };
    connect(list_, &ui::OpeningListView::opened, this, select);
    return list_;
}

// The recorder page: back to the list above the scrolling recorder.
QWidget* MokuMeetingView::buildRecorderPage() {
    recorderPage_ = new QWidget(pages_);
    auto* recorderLayout = new QVBoxLayout(recorderPage_);
    recorderLayout->setSpacing(12);
    recorderLayout->setContentsMargins(0, 0, 0, 0);
    auto* back = new QPushButton(core::localized("Tüm toplantılar"), recorderPage_);
    back->setObjectName(QStringLiteral("recorderBack"));
    back->setIcon(ui::textColourIcon(QStringLiteral("chevron.left"), *back));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] { meeting_.setShowingRecorder(false); });
    recorderLayout->addWidget(back, 0, Qt::AlignLeft);
    recorder_ = new MeetingRecorderView(meeting_);
    recorderLayout->addWidget(scrolling(recorder_, recorderPage_), 1);
    return recorderPage_;
}

void MokuMeetingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    notes_.refresh();
}

QList<server::MokuNote> MokuMeetingView::meetings() const {
    return model_->meetings();
}

void MokuMeetingView::setSearch(const QString& text) {
    search_->setText(text);
}

void MokuMeetingView::startNew() {
    meeting_.reset();
    meeting_.setTitle(core::localized("Yeni toplantı"));
    meeting_.setShowingRecorder(true);
}

void MokuMeetingView::update() {
    // Showing a page can start work that reports back at once (the recorder
    // loads its applications): such a call waits for this one to end.
    if (updating_) {
        updateAgain_ = true;
        return;
    }
    updating_ = true;
    do {
        updateAgain_ = false;
        showCurrentPage();
    } while (updateAgain_);
    updating_ = false;
}

void MokuMeetingView::showCurrentPage() {
    const std::optional<QString> selected = meeting_.selectedMeetingID();
    const server::MokuNote* note = nullptr;
    if (selected) {
        for (const auto& candidate : notes_.notes()) {
            if (candidate.id == *selected && candidate.kind == kMeetingKind) {
                note = &candidate;
                break;
            }
        }
    }
    // A detail screen belongs to one note; another note gets a fresh one. The
    // next page is shown first: removing the current page would briefly show
    // whichever page the stack holds next.
    if (detail_ && (meeting_.showingRecorder() || !note || detail_->saved().id != note->id)) {
        QPointer<MeetingDetailView> leaving = detail_;
        detail_ = nullptr;
        pages_->setCurrentWidget(meeting_.showingRecorder() ? recorderPage_ : listPage_);
        if (leaving) {
            pages_->removeWidget(leaving);
            leaving->hide();
            leaving->deleteLater();
        }
    }
    if (meeting_.showingRecorder()) {
        pages_->setCurrentWidget(recorderPage_);
        return;
    }
    if (note) {
        if (!detail_) {
            detail_ = new MeetingDetailView(*note, meeting_, notes_, makePlayback_());
            pages_->addWidget(detail_);
        }
        pages_->setCurrentWidget(detail_);
        return;
    }
    pages_->setCurrentWidget(listPage_);

    model_->refresh();
    const bool startable = !meeting_.active() && !meeting_.canRetry();
    start_->setEnabled(startable);
    emptyStart_->setEnabled(startable);
    updateBanner();
    error_->setVisible(notes_.error().has_value());
    error_->setText(notes_.errorText());
    if (const QString error = notes_.error() ? notes_.errorText() : QString(); error != toldError_) {
        toldError_ = error;
        ui::announce(*this, error);
    }
    busy_->setVisible(notes_.busy());
    showListState();
}

void MokuMeetingView::updateBanner() {
    using Phase = MokuMeeting::Phase;
    const Phase phase = meeting_.phase();
    banner_->setVisible(meeting_.active() || meeting_.canRetry() || phase == Phase::Failed);
    QString status;
    switch (phase) {
        case Phase::Recording:
            status = core::localized("Kayıt sürüyor · %1").arg(meeting_.elapsedLabel());
            break;
        case Phase::Paused:
            status = core::localized("Duraklatıldı · %1").arg(meeting_.elapsedLabel());
            break;
        case Phase::Failed:
            status = core::localized("Kaydı tamamla");
            break;
        default:
            status = core::localized("Hazırlanıyor…");
    }
    banner_->showRecording(meeting_.title(), status, phase == Phase::Recording);
}

void MokuMeetingView::showListState() {
    const int shown = model_->rowCount();
    searchBox_->showFound(shown);
    const bool none = shown == 0 && !notes_.busy();
    noResults_->setVisible(none && !search_->text().isEmpty());
    emptyState_->setVisible(none && search_->text().isEmpty());
    list_->setVisible(shown > 0);
}

QWidget* MokuMeetingView::buildEmptyState() {
    emptyState_ = new QWidget(listPage_);
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(emptyState_);
    column->setSpacing(10);
    column->setContentsMargins(28, 38, 28, 38);
    auto* symbol = new ui::SymbolView(QStringLiteral("person.2.wave.2"), 30,
                                      [this] { return ui::roleColour(ui::ColourRole::secondaryText, palette()); });
    symbol->setObjectName(QStringLiteral("emptySymbol"));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* headline = new QLabel(core::localized("İlk toplantını Zibo’ya bırak."), emptyState_);
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    headline->setAlignment(Qt::AlignCenter);
    column->addWidget(headline);
    auto* explanation = ui::secondaryLabel(core::localized("Zibo Meet görüşmeyi kaydeder; özet, kararlar ve "
                                                           "yapılacakları burada toplar."),
                                           emptyState_);
    explanation->setAlignment(Qt::AlignCenter);
    column->addWidget(explanation);
    emptyStart_ = new QPushButton(core::localized("Toplantıyı başlat"), emptyState_);
    emptyStart_->setObjectName(QStringLiteral("emptyStart"));
    connect(emptyStart_, &QPushButton::clicked, this, &MokuMeetingView::startNew);
    column->addWidget(emptyStart_, 0, Qt::AlignCenter);
    column->addStretch(1);
    return emptyState_;
}

}  // namespace tavlo::meetings
