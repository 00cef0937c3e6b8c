#pragma once

#include <QDateTime>
#include <QString>

// The rules of the welcome window that depend on nothing but their inputs:
// what each step shows around its page, the filters of the typed fields, the
// resend countdown, the preparation's progress and the character's pose.
namespace tavlo::onboarding::welcome {

// The page the right pane holds for an account step.
enum class WelcomePage { introduction, signIn, profile, assistant, drawer, meetings, notifications, ready };

// What the footer below the page holds.
enum class Footer {
    none,
    forwardOnly,        // the profile step
    backAndForward,     // the assistant and meeting steps
    summaryAndButtons,  // the drawer step: the selection summary above back and forward
    backAndPrepare,     // the notifications step: back and "Zibo’yu hazırla"
};

// One row of the step table.
struct StepFrame {
    QString eyebrow;
    // Empty outside the setup steps 1 to 6.
    QString stageTitle;
    bool progressHeader = false;
    Footer footer = Footer::none;
    // The whole window is the preparation scene: no panes at all.
    bool preparationScene = false;
};

inline constexpr int kSetupSteps = 6;
inline constexpr int kPreparationStep = 7;

StepFrame stepFrame(int step);
WelcomePage pageForStep(int step);
// "N/6 · stage title" and its accessibility label "Adım N, toplam 6".
QString progressText(int step);
QString progressAccessibleName(int step);
// Whether capsule `index` (1 to 6) of the progress header is filled at `step`.
bool capsuleFilled(int index, int step);
// The forward button's title at `step`.
QString forwardTitle(int step);
// The drawer step's "N dosya veya klasör · M uygulama".
QString selectionSummary(int files, int applications);

// The code field keeps only ASCII decimal digits, the first six.
QString filteredCode(const QString& typed);
// Name and profession keep their first 80 characters (graphemes) after any
// leading white space.
QString filteredProfileText(const QString& typed);
// The age keeps only ASCII decimal digits, the first three.
QString filteredAge(const QString& typed);
inline constexpr int kProfileTextLimit = 80;

// The resend button at `now`: its label and whether the wait is over.
struct ResendButton {
    QString label;
    bool waitOver = false;
};
ResendButton resendButton(const QDateTime& nextSend, const QDateTime& now);

// The preparation's progress, 0 to 1: linear to 95 % in 30 s, held there
// until the account has finished, then 1; a clock set back reads 0.
double preparationProgress(const QDateTime& startedAt, const QDateTime& now, bool finished);
// "%" and the whole percent, truncated: "%47".
QString progressPercent(double progress);

// The pose of a character canvas at `time` (seconds since 2001-01-01).
struct CharacterPose {
    bool blink = false;
    double lift = 0;
};
// The brand pane's character: a 0.14 s blink every 5.4 s and a bob of 2.
// `still` is reduce motion or the character's motion switched off.
CharacterPose welcomePose(double time, bool still);
// The preparation's character: half the bob, never a blink.
CharacterPose preparingPose(double time, bool still);

}  // namespace tavlo::onboarding::welcome
