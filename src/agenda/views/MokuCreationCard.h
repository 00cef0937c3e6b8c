#pragma once

#include <QFrame>
#include <functional>

#include "agenda/AgendaCapability.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tavlo::agenda {
class MokuAgendaCreation;
class VoiceActivity;
}  // namespace tavlo::agenda

namespace tavlo::agenda::views {

// Where the user reviews the open draft: its title, times and target calendar,
// access when it is missing, and saving or cancelling. Empty while no draft is open.
class MokuCreationCard : public QFrame {
    Q_OBJECT

public:
    MokuCreationCard(MokuAgendaCreation& model, VoiceActivity& voice, AgendaShell shell,
                     std::function<void(QString)> result, QWidget* parent = nullptr);

    QLineEdit* titleField() const { return title_; }
    QDateTimeEdit* startField() const { return start_; }
    QDateTimeEdit* endField() const { return end_; }
    QComboBox* calendarPicker() const { return calendar_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* permissionButton() const { return permission_; }
    QPushButton* settingsButton() const { return settings_; }
    QPushButton* recheckButton() const { return recheck_; }
    QLabel* targetText() const { return targetText_; }
    QLabel* errorText() const { return error_; }
    QProgressBar* progress() const { return progress_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The build steps, top to bottom.
    QLayout* buildHeader();
    QLayout* buildFields();
    void addTimeFields(QVBoxLayout* fields);
    void addTargetFields(QVBoxLayout* fields);
    QLayout* buildButtons();
    void connectControls();
    void followModel();

    void render();
    void saveDraft();

    MokuAgendaCreation& model_;
    VoiceActivity& voice_;
    AgendaShell shell_;
    std::function<void(QString)> result_;
    QLabel* heading_;
    QLineEdit* title_;
    QLabel* startLabel_;
    QDateTimeEdit* start_;
    QLabel* endLabel_;
    QDateTimeEdit* end_;
    QLabel* zone_;
    QLabel* calendarLabel_;
    QComboBox* calendar_;
    QLabel* targetText_;
    QPushButton* recheck_;
    QWidget* accessRow_;
    QPushButton* permission_;
    QPushButton* settings_;
    QLabel* error_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace tavlo::agenda::views
