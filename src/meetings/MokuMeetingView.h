#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "server/MokuNote.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tavlo::ui {
class OpeningListView;
}
namespace tavlo::server {
class MokuNotes;
}

namespace tavlo::meetings {

class MeetingDetailView;
class MeetingListModel;
class MeetingLiveBanner;
class MeetingPlayback;
class MeetingRecorderView;
class MeetingSearchBox;
class MokuMeeting;

// The meetings screen: the searchable list of meeting notes with a banner for
// the live recording, or the recorder, or one meeting's detail, as the
// recorder's `showingRecorder` and `selectedMeetingID` say.
class MokuMeetingView : public QWidget {
    Q_OBJECT
public:
    using PlaybackFactory = std::function<std::unique_ptr<MeetingPlayback>()>;

    MokuMeetingView(MokuMeeting& meeting, server::MokuNotes& notes, PlaybackFactory makePlayback,
                    QWidget* parent = nullptr);

    // The meeting notes the list shows for the current search, newest first.
    QList<server::MokuNote> meetings() const;
    void setSearch(const QString& text);
    // Shared by both start buttons: discards any held recording and opens a fresh recorder.
    void startNew();

    MeetingDetailView* detail() const { return detail_; }
    MeetingRecorderView* recorder() const { return recorder_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();
    void showCurrentPage();
    // The banner of the live recording; the one-second tick changes only its clock.
    void updateBanner();
    // The count and which of the list, the empty state and "no results" shows.
    void showListState();
    // The build steps.
    QWidget* buildListPage();
    QWidget* buildSearchBox();
    QWidget* buildMeetingList();
    QWidget* buildEmptyState();
    QWidget* buildRecorderPage();

    MokuMeeting& meeting_;
    server::MokuNotes& notes_;
    PlaybackFactory makePlayback_;
    MeetingListModel* model_;
    QStackedWidget* pages_;
    QWidget* listPage_;
    QWidget* recorderPage_;
    MeetingRecorderView* recorder_;
    QPointer<MeetingDetailView> detail_;
    MeetingSearchBox* searchBox_;
    QLineEdit* search_;
    QPushButton* start_;
    MeetingLiveBanner* banner_;
    QLabel* error_;
    // The error line as a screen reader was last told it: told as it appears, once.
    QString toldError_;
    QProgressBar* busy_;
    ui::OpeningListView* list_;
    QWidget* emptyState_ = nullptr;
    QPushButton* emptyStart_ = nullptr;
    QLabel* noResults_;
    bool updating_ = false;
    bool updateAgain_ = false;
};

}  // namespace tavlo::meetings
