#pragma once

#include <QWidget>
#include <optional>

#include "core/Clock.h"
#include "onboarding/welcome/WelcomeServices.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QShortcut;

namespace tavlo::onboarding::welcome {

class PageHeading;

// Step 1: the e-mail address, a typo suggestion in place of the send button,
// then the six-digit code with the resend countdown. Every check, wait and
// request is the account's; the page shows its state and filters the code.
class SignInPage : public QWidget {
    Q_OBJECT
public:
    SignInPage(WelcomeContext& context, QWidget* parent = nullptr);

    PageHeading* heading() const { return heading_; }
    QLineEdit* addressField() const { return address_; }
    QAbstractButton* sendButton() const { return send_; }
    QWidget* suggestionBox() const { return suggestion_; }
    QLabel* suggestionQuestion() const { return question_; }
    QAbstractButton* acceptSuggestion() const { return accept_; }
    QAbstractButton* refuseSuggestion() const { return refuse_; }
    QLineEdit* codeField() const { return code_; }
    QWidget* testCodeBox() const { return testBox_; }
    QLabel* testCode() const { return testCode_; }
    QAbstractButton* verifyButton() const { return verify_; }
    QAbstractButton* resendButton() const { return resend_; }
    QAbstractButton* changeAddressButton() const { return change_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAddressEntry();
    QWidget* buildCodeEntry();
    void follow();
    // Whether a request just ended that began while a field had the focus:
    // the field the user types in next then gets it back.
    bool requestEndedWhileTyping(bool busy);
    void followCountdown();
    void followBusy();
    void acceptSuggestionAndSend();

    WelcomeContext& context_;
    PageHeading* heading_;
    QWidget* addressEntry_;
    QLineEdit* address_;
    QAbstractButton* send_;
    QWidget* suggestion_;
    QLabel* question_;
    QAbstractButton* accept_;
    QAbstractButton* refuse_;
    QShortcut* acceptKey_;
    QWidget* codeEntry_;
    QLineEdit* code_;
    QWidget* testBox_;
    QLabel* testCode_;
    QAbstractButton* verify_;
    QAbstractButton* resend_;
    QAbstractButton* change_;
    core::TimerHandle countdown_;
    bool busy_ = false;
    bool typingDuringRequest_ = false;
    // Whether the code's entry showed at the last change; none before the first.
    std::optional<bool> shownSent_;
};

}  // namespace tavlo::onboarding::welcome
