#pragma once

#include <QWidget>

#include "onboarding/welcome/WelcomeServices.h"

class QAbstractButton;

namespace tavlo::onboarding::welcome {

class PageHeading;
class SymbolLabel;

// Step 8: what was set up, and the ways on: open the application, edit the
// choices again, or sign out.
class ReadyPage : public QWidget {
    Q_OBJECT
public:
    ReadyPage(WelcomeContext& context, QWidget* parent = nullptr);

    PageHeading* heading() const { return heading_; }
    SymbolLabel* profileLine() const { return profile_; }
    SymbolLabel* toneLine() const { return tone_; }
    SymbolLabel* countsLine() const { return counts_; }
    // Where the preparation moved the chosen files and folders; hidden when it moved none.
    SymbolLabel* movedLine() const { return moved_; }
    QAbstractButton* openButton() const { return open_; }
    QAbstractButton* editButton() const { return edit_; }
    QAbstractButton* logoutButton() const { return logout_; }

private:
    void follow();
    void open();

    WelcomeContext& context_;
    PageHeading* heading_;
    SymbolLabel* profile_;
    SymbolLabel* tone_;
    SymbolLabel* counts_;
    SymbolLabel* moved_;
    QAbstractButton* open_;
    QAbstractButton* edit_;
    QAbstractButton* logout_;
};

}  // namespace tavlo::onboarding::welcome
