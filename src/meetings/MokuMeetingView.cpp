#include "meetings/MokuMeetingView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MeetingRecorderView.h"
#include "meetings/MeetingSubtitle.h"
#include "meetings/MokuMeeting.h"
#include "server/MokuNotes.h"

namespace tavlo::meetings {
namespace {

const QString kMeetingKind = QStringLiteral("meeting");

QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QLabel* secondary(const QString& text, QWidget* parent, double scale = 1.0) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace

MokuMeetingView::MokuMeetingView(MokuMeeting& meeting, server::MokuNotes& notes, PlaybackFactory makePlayback,
                                 QWidget* parent)
    : QWidget(parent), meeting_(meeting), notes_(notes), makePlayback_(std::move(makePlayback)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    listPage_ = new QWidget(pages_);
    auto* list = new QVBoxLayout(listPage_);
    list->setSpacing(12);
    list->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* searchBox = new QFrame(listPage_);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setMinimumHeight(42);
    searchBox->setFrameShape(QFrame::StyledPanel);
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->setSpacing(9);
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(secondary(QStringLiteral("⌕"), searchBox));
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("search"));
    search_->setFrame(false);
    search_->setPlaceholderText(core::localized("Zibo Meet’te ara"));
    search_->setAccessibleName(core::localized("Zibo Meet’te ara"));
    connect(search_, &QLineEdit::textChanged, this, [this] { update(); });
    searchRow->addWidget(search_, 1);
    clearSearch_ = new QToolButton(searchBox);
    clearSearch_->setObjectName(QStringLiteral("clearSearch"));
    clearSearch_->setText(QStringLiteral("✕"));
    clearSearch_->setAutoRaise(true);
    clearSearch_->setAccessibleName(core::localized("Toplantı aramasını temizle"));
    connect(clearSearch_, &QToolButton::clicked, search_, &QLineEdit::clear);
    searchRow->addWidget(clearSearch_);
    count_ = secondary(QString(), searchBox, 0.85);
    count_->setObjectName(QStringLiteral("count"));
    searchRow->addWidget(count_);
    header->addWidget(searchBox, 1);
    start_ = new QPushButton(QStringLiteral("+ ") + core::localized("Toplantıyı başlat"), listPage_);
    start_->setObjectName(QStringLiteral("listStart"));
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &MokuMeetingView::startNew);
    header->addWidget(start_);
    list->addLayout(header);

    banner_ = new QPushButton(listPage_);
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setStyleSheet(QStringLiteral("text-align: left; padding: 12px;"));
    connect(banner_, &QPushButton::clicked, this, [this] { meeting_.setShowingRecorder(true); });
    list->addWidget(banner_);

    error_ = new QLabel(listPage_);
    error_->setObjectName(QStringLiteral("error"));
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_->setPalette(red);
    list->addWidget(error_);
    busy_ = new QProgressBar(listPage_);
    busy_->setObjectName(QStringLiteral("busy"));
    busy_->setRange(0, 0);
    busy_->setMaximumWidth(80);
    busy_->setTextVisible(false);
    list->addWidget(busy_);

    auto* rowsHolder = new QWidget();
    rows_ = new QVBoxLayout(rowsHolder);
    rows_->setSpacing(8);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->addStretch(1);
    list->addWidget(scrolling(rowsHolder, listPage_), 1);
    pages_->addWidget(listPage_);

    recorderPage_ = new QWidget(pages_);
    auto* recorderLayout = new QVBoxLayout(recorderPage_);
    recorderLayout->setSpacing(12);
    recorderLayout->setContentsMargins(0, 0, 0, 0);
    auto* back = new QPushButton(QStringLiteral("‹ ") + core::localized("Tüm toplantılar"), recorderPage_);
    back->setObjectName(QStringLiteral("recorderBack"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] { meeting_.setShowingRecorder(false); });
    recorderLayout->addWidget(back, 0, Qt::AlignLeft);
    recorder_ = new MeetingRecorderView(meeting_);
    recorderLayout->addWidget(scrolling(recorder_, recorderPage_), 1);
    pages_->addWidget(recorderPage_);

    connect(&meeting_, &MokuMeeting::changed, this, &MokuMeetingView::update);
    connect(&notes_, &server::MokuNotes::changed, this, &MokuMeetingView::update);
    update();
}

void MokuMeetingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    notes_.refresh();
}

QList<server::MokuNote> MokuMeetingView::meetings() const {
    const QString search = search_->text();
    const QLocale locale;
    const QString needle = locale.toLower(search);
    QList<server::MokuNote> kept;
    for (const auto& note : notes_.notes()) {
        if (note.kind != kMeetingKind) continue;
        if (!search.isEmpty() && !locale.toLower(note.title).contains(needle) &&
            !locale.toLower(note.content).contains(needle)) {
            continue;
        }
        kept.append(note);
    }
    return kept;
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
    using Phase = MokuMeeting::Phase;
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

    const QList<server::MokuNote> shown = meetings();
    const bool startable = !meeting_.active() && !meeting_.canRetry();
    start_->setEnabled(startable);
    clearSearch_->setVisible(!search_->text().isEmpty());
    count_->setText(QString::number(shown.size()));
    count_->setAccessibleName(core::localized("%1 toplantı").arg(shown.size()));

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
    banner_->setText((phase == Phase::Recording ? QStringLiteral("● ") : QStringLiteral("∿ ")) + meeting_.title() +
                     QStringLiteral("\n") + status + QStringLiteral("  ›"));
    error_->setVisible(notes_.error().has_value());
    error_->setText(notes_.errorText());
    busy_->setVisible(notes_.busy());
    rebuildRows();
}

void MokuMeetingView::rebuildRows() {
    while (rows_->count() > 1) {
        // Later: a row may be the very button whose click brought us here.
        QLayoutItem* item = rows_->takeAt(0);
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const QList<server::MokuNote> shown = meetings();
    int at = 0;
    if (shown.isEmpty() && !notes_.busy()) {
        if (!search_->text().isEmpty()) {
            auto* none = secondary(core::localized("Toplantı bulunamadı."), nullptr);
            none->setObjectName(QStringLiteral("noResults"));
            none->setContentsMargins(0, 24, 0, 24);
            rows_->insertWidget(at++, none);
        } else {
            auto* empty = new QWidget();
            empty->setObjectName(QStringLiteral("emptyState"));
            auto* column = new QVBoxLayout(empty);
            column->setSpacing(10);
            column->setContentsMargins(28, 38, 28, 38);
            auto* symbol = new QLabel(empty);
            symbol->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(30, 30));
            symbol->setAlignment(Qt::AlignCenter);
            column->addWidget(symbol);
            auto* headline = new QLabel(core::localized("İlk toplantını Zibo’ya bırak."), empty);
            QFont bold = headline->font();
            bold.setBold(true);
            headline->setFont(bold);
            headline->setAlignment(Qt::AlignCenter);
            column->addWidget(headline);
            auto* explanation = secondary(core::localized("Zibo Meet görüşmeyi kaydeder; özet, kararlar ve "
                                                          "yapılacakları burada toplar."),
                                          empty);
            explanation->setAlignment(Qt::AlignCenter);
            column->addWidget(explanation);
            auto* start = new QPushButton(core::localized("Toplantıyı başlat"), empty);
            start->setObjectName(QStringLiteral("emptyStart"));
            start->setEnabled(start_->isEnabled());
            connect(start, &QPushButton::clicked, this, &MokuMeetingView::startNew);
            column->addWidget(start, 0, Qt::AlignCenter);
            rows_->insertWidget(at++, empty);
        }
    }
    for (const auto& note : shown) {
        auto* row = new QPushButton(QStringLiteral("∿  ") + note.title + QStringLiteral("\n     ") +
                                    meetingSubtitle(note) + QStringLiteral("  ›"));
        row->setObjectName(QStringLiteral("meeting:") + note.id);
        row->setStyleSheet(QStringLiteral("text-align: left; padding: 12px;"));
        const QString id = note.id;
        connect(row, &QPushButton::clicked, this, [this, id] { meeting_.setSelectedMeetingID(id); });
        rows_->insertWidget(at++, row);
    }
}

}  // namespace tavlo::meetings
