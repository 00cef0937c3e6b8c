#pragma once

#include <QWidget>

#include "meetings/MeetingDetailView.h"
#include "meetings/MokuMeetingView.h"

namespace tavlo::meetings {

// The window that holds the meetings screen, with 20 points of margin at the
// sides and the bottom.
class MeetingsWindow : public QWidget {
    Q_OBJECT
public:
    MeetingsWindow(MokuMeeting& meeting, server::MokuNotes& notes, MokuMeetingView::PlaybackFactory makePlayback,
                   QWidget* parent = nullptr);

    MokuMeetingView& view() { return *view_; }
    // Shows the window, or brings it forward when it is already open.
    void present();

protected:
    // Escape that no control took closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    MokuMeetingView* view_;
};

}  // namespace tavlo::meetings
