#pragma once

#include <QList>
#include <QWidget>

#include "onboarding/welcome/WelcomeServices.h"
#include "ui/RadioTabStop.h"

namespace tavlo::settings {
class ZiboAssistantPreferences;
}

namespace tavlo::onboarding::welcome {

class ChoiceRow;

// Step 3: the reply tone, one of three, and the assistant's switches with
// the voice switch included.
class AssistantPage : public QWidget {
    Q_OBJECT
public:
    AssistantPage(WelcomeContext& context, QWidget* parent = nullptr);
    // In the order of the tones.
    const QList<ChoiceRow*>& toneRows() const { return rows_; }
    settings::ZiboAssistantPreferences* preferences() const { return preferences_; }

private:
    void follow();

    WelcomeContext& context_;
    QList<ChoiceRow*> rows_;
    ui::RadioTabStop* toneStop_ = nullptr;
    settings::ZiboAssistantPreferences* preferences_;
};

}  // namespace tavlo::onboarding::welcome
