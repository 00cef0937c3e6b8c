#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "core/Clock.h"
#include "onboarding/welcome/WelcomeServices.h"
#include "onboarding/welcome/WelcomeSteps.h"

class QAbstractButton;
#include <QDialog>
class QLabel;
#include <QMessageBox>
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavlo::ui::kit {
class KitLabel;
class PrimaryButton;
}  // namespace tavlo::ui::kit

namespace tavlo::onboarding::welcome {

class CanvasTimeline;
class CharacterCanvas;
class PreparationScene;

// The six capsules of the setup's progress and the "N/6 · title" beside them.
class ProgressHeader : public QWidget {
    Q_OBJECT
public:
    explicit ProgressHeader(QWidget* parent = nullptr);
    void setStep(int step);
    int step() const { return step_; }
    QLabel* text() const { return text_; }
    // Capsule `index` (1 to 6) in the header's coordinates.
    QRectF capsule(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int step_ = 0;
    QLabel* text_;
};

// The root of the welcome window. The account's step decides everything it
// shows: for each step but the preparation a brand pane with the character
// and a scrolling page with its header, error line, busy indicator (above
// them the notice of settings that could not be read, if any) and, at
// steps 2 to 6, the footer's buttons; at step 7 the preparation scene fills
// the window. On a screen too small for both panes the brand pane steps
// aside. It holds the state the pages share, the capture test sheet and the
// permission alert that holds back a notification source.
class MokuWelcomeView : public QWidget {
    Q_OBJECT
public:
    MokuWelcomeView(const WelcomeServices& services, std::function<void()> close, QWidget* parent = nullptr);
    ~MokuWelcomeView() override;

    WelcomeState& state() { return state_; }
    // The page of the current step; null at the preparation step.
    QWidget* page() const { return page_; }
    template <typename Page>
    Page* page() const {
        return qobject_cast<Page*>(page_);
    }
    QWidget* twoPaneFrame() const { return frame_; }
    // The scrolling page: each step starts at its top.
    QScrollArea* pageScroll() const { return scroll_; }
    PreparationScene* preparationScene() const { return preparation_; }
    CharacterCanvas* character() const { return character_; }
    ui::kit::KitLabel* eyebrow() const { return eyebrow_; }
    ProgressHeader* progressHeader() const { return progress_; }
    QLabel* errorLine() const { return error_; }
    QWidget* busyIndicator() const { return busy_; }
    QWidget* footer() const { return footer_; }
    QLabel* selectionSummary() const { return summary_; }
    QAbstractButton* backButton() const { return back_; }
    ui::kit::PrimaryButton* forwardButton() const { return forward_; }
    QLabel* allowance() const { return allowance_; }
    // Shown while open; null otherwise.
    QDialog* testSheet() const { return testSheet_; }
    QMessageBox* permissionAlert() const { return permissionAlert_; }
    bool permissionTimerRunning() const { return permissionTimer_.isActive(); }

    // Takes the trust afresh and, at step 6, ticks a source that waited for it.
    void reconcileNotificationPermission();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBrandPane();
    QWidget* buildRightPane();
    QWidget* buildSettingsNotice(QWidget* parent);
    QWidget* buildFooter();
    QWidget* makePage(WelcomePage page);
    void follow();
    void showStep(int step);
    void stepChanged();
    // The title of the page shown now, as a screen reader is told it.
    QString shownTitle() const;
    void followPermissionTimer();
    void openTestSheet();
    void openPermissionAlert();

    WelcomeServices services_;
    WelcomeState state_;
    WelcomeContext context_;
    int shownStep_ = -1;
    QString toldError_;

    QStackedLayout* scenes_;
    QWidget* frame_;
    QWidget* brand_ = nullptr;
    PreparationScene* preparation_ = nullptr;
    CharacterCanvas* character_ = nullptr;
    QLabel* allowance_ = nullptr;
    ui::kit::KitLabel* eyebrow_ = nullptr;
    ProgressHeader* progress_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* pageSlot_ = nullptr;
    QHash<int, QWidget*> pages_;
    QWidget* page_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* busy_ = nullptr;
    QWidget* footer_ = nullptr;
    QLabel* summary_ = nullptr;
    QAbstractButton* back_ = nullptr;
    ui::kit::PrimaryButton* forward_ = nullptr;
    QPointer<QDialog> testSheet_;
    QPointer<QMessageBox> permissionAlert_;
    core::TimerHandle permissionTimer_;
};

}  // namespace tavlo::onboarding::welcome
