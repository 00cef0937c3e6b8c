#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "server/MokuNote.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace tavlo::server {
class MokuNotes;
}

namespace tavlo::meetings {

class MeetingPlayback;
class MokuMeeting;

// One saved meeting note: its title and notes to edit, save and delete, and its
// two recordings to listen to. Unsaved edits are kept in the notes store's
// meeting drafts, so they outlive the screen; the back button asks before
// dropping them.
class MeetingDetailView : public QWidget {
    Q_OBJECT
public:
    MeetingDetailView(const server::MokuNote& note, MokuMeeting& meeting, server::MokuNotes& notes,
                      std::unique_ptr<MeetingPlayback> playback, QWidget* parent = nullptr);
    ~MeetingDetailView() override;

    const server::MokuNote& draft() const { return draft_; }
    const server::MokuNote& saved() const { return saved_; }
    MeetingPlayback& playback() { return *playback_; }

    void goBack();
    void save();
    void confirmDelete();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The build steps, top to bottom.
    QLayout* buildTopBar();
    QWidget* buildBody();
    QWidget* buildAudioSection(QWidget* body);
    QLayout* buildSaveBar();
    void followChanges();

    void setDraft(const server::MokuNote& draft);
    void update();
    QCoro::Task<> runSave();
    QCoro::Task<> runDelete();

    MokuMeeting& meeting_;
    server::MokuNotes& notes_;
    std::unique_ptr<MeetingPlayback> playback_;
    server::MokuNote draft_;
    server::MokuNote saved_;
    bool busy_ = false;
    std::optional<QString> error_;
    bool wasActive_ = false;

    QToolButton* delete_;
    QLineEdit* title_;
    QLabel* subtitle_;
    QLabel* noRecording_;
    QLabel* cutShort_;
    QPushButton* appRow_;
    QPushButton* microphoneRow_;
    QSlider* position_;
    QLabel* positionText_;
    QLabel* finishFirst_;
    QLabel* playbackError_;
    QPlainTextEdit* content_;
    QLabel* errorLabel_;
    QLabel* saveState_;
    QPushButton* save_;
};

}  // namespace tavlo::meetings
