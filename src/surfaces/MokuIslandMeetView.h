#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "surfaces/SurfaceEnvironment.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;
class QVBoxLayout;

namespace tavlo::meetings {
class MokuMeeting;
}
namespace tavlo::server {
class MokuNotes;
}
namespace tavlo::ui {
class AfterPressReleased;
class ElidedLabel;
}  // namespace tavlo::ui

namespace tavlo::surfaces {

class MeetButton;

struct MeetServices {
    SurfaceEnvironment environment;
    meetings::MokuMeeting& meeting;
    server::MokuNotes& notes;
    std::function<bool()> signedIn;
};

// The meeting surface: the recorder card (set up, record, pause, finish,
// retry, with the user's own notes while it records) beside the newest
// meeting summaries, one of which can be read in full. It keeps only which
// summary is open; the recorder and the notes are the services'.
class MokuIslandMeetView : public QWidget {
    Q_OBJECT
public:
    explicit MokuIslandMeetView(MeetServices services, QWidget* parent = nullptr);

    const std::optional<QString>& selected() const { return selected_; }
    void select(const std::optional<QString>& id);
    // The recorder card's parts, for tests.
    QWidget* setupPart() const { return setup_; }
    QWidget* runningPart() const { return running_; }
    QLineEdit* titleField() const { return title_; }
    QComboBox* applicationPicker() const { return picker_; }
    QPlainTextEdit* noteField() const { return notesField_; }
    QLabel* clock() const { return clock_; }
    QLabel* statusLine() const { return status_; }
    QList<QWidget*> actions() const;
    // The history card's rows (note ids) or its open summary.
    QStringList listedMeetings() const;
    QLabel* detailTitle() const { return detailTitle_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshRecorder();
    // Only the clock (and which part shows) follows the recorder's one-second tick.
    void refreshClock();
    void refreshHistory();
    void refreshActions();
    // The usable action at `place` in the row, else its first usable one.
    QWidget* actionInPlaceOf(int place) const;
    QWidget* makeSetup();
    QWidget* makeRunning();
    QWidget* makeHistory();
    void appear();

    MeetServices services_;
    std::optional<QString> selected_;
    QWidget* setup_ = nullptr;
    QWidget* running_ = nullptr;
    QLineEdit* title_ = nullptr;
    QComboBox* picker_ = nullptr;
    QWidget* dot_ = nullptr;
    ui::ElidedLabel* runningTitle_ = nullptr;
    QLabel* clock_ = nullptr;
    QPlainTextEdit* notesField_ = nullptr;
    QWidget* notesBackdrop_ = nullptr;
    QLabel* status_ = nullptr;
    QHBoxLayout* actionRow_ = nullptr;
    int shownAction_ = -1;
    QVBoxLayout* historyBody_ = nullptr;
    QLabel* detailTitle_ = nullptr;
    QStringList listed_;
    ui::AfterPressReleased* historyRefreshes_ = nullptr;
};

}  // namespace tavlo::surfaces
