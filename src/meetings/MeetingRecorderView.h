#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tavlo::meetings {

class MokuMeeting;

// The recorder's control surface: title, application, start, pause, resume,
// finish, notes, discard and retry. Every control reads or writes the
// recorder; the screen keeps no recording state of its own.
class MeetingRecorderView : public QWidget {
    Q_OBJECT
public:
    explicit MeetingRecorderView(MokuMeeting& meeting, QWidget* parent = nullptr);

    // Loads the application list once per showing, when it is empty and nothing records.
    void loadApplicationsIfNeeded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The build steps, top to bottom.
    QWidget* buildTitle();
    QWidget* buildApplicationBlock();
    QWidget* buildStatus();
    QWidget* buildClock();
    QLayout* buildControls();
    QWidget* buildNotes();
    QWidget* buildDiscard();

    void update();
    // The elapsed time and its mark; the one-second tick changes nothing else.
    void updateClock();
    void confirmDiscard();

    MokuMeeting& meeting_;
    QLineEdit* title_;
    QWidget* applicationBlock_;
    QComboBox* picker_;
    QToolButton* reload_;
    QLabel* status_;
    QLabel* clock_;
    QPushButton* pause_;
    QPushButton* resume_;
    QPushButton* finish_;
    QPushButton* start_;
    QPushButton* retry_;
    QProgressBar* progress_;
    QWidget* notesBlock_;
    QPlainTextEdit* notes_;
    QPushButton* discard_;
};

}  // namespace tavlo::meetings
