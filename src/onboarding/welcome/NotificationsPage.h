#pragma once

#include <QList>
#include <QToolButton>
#include <QWidget>

#include "notifications/AppNoticeSource.h"
#include "onboarding/welcome/WelcomeServices.h"

namespace tavlo::onboarding::welcome {

class AgendaChoiceRow;
class CheckCard;
class SymbolLabel;

// The title of a disclosure group: a button that says whether its section is open.
class DisclosureHeader : public QToolButton {
    Q_OBJECT
public:
    DisclosureHeader(const QString& title, QWidget* parent);
    bool expanded() const { return expanded_; }
    // Turns the chevron and tells assistive technology.
    void setExpanded(bool expanded);

private:
    bool expanded_ = false;
};

// A titled section that starts collapsed and opens or closes on its title.
class DisclosureGroup : public QWidget {
    Q_OBJECT
public:
    DisclosureGroup(const QString& title, QWidget* content, QWidget* parent = nullptr);
    DisclosureHeader* header() const { return header_; }
    bool expanded() const { return header_->expanded(); }

private:
    DisclosureHeader* header_;
    QWidget* content_;
};

// The notification sources the step offers: the catalogue's sources whose
// application is installed, in catalogue order.
QList<notifications::AppNoticeSource> installedSources(const platform::ApplicationFolders& folders);
// "envelope" for the mail sources, "message" for the messengers, else "bell".
QString sourceSymbol(const QString& id);

// Step 6: calendar and reminders, the computer's status notices and the
// applications whose notifications are read. The capability switches act at
// once; the sources are only recorded in the account until the save, and a
// source needs the reading permission first.
class NotificationsPage : public QWidget {
    Q_OBJECT
public:
    NotificationsPage(WelcomeContext& context, QWidget* parent = nullptr);

    QList<DisclosureGroup*> groups() const { return groups_; }
    QList<AgendaChoiceRow*> agendaRows() const { return agendaRows_; }
    // Battery, network, wake.
    QList<CheckCard*> statusSwitches() const { return statusSwitches_; }
    // In catalogue order, with their ids.
    QList<CheckCard*> sourceRows() const { return sourceRows_; }
    QStringList sourceIds() const { return sourceIds_; }
    SymbolLabel* noSources() const { return noSources_; }
    SymbolLabel* permissionNote() const { return permissionNote_; }

private:
    QWidget* buildStatusSwitches();
    QWidget* buildSources();
    void select(const QString& id, bool on);
    void follow();

    WelcomeContext& context_;
    QList<DisclosureGroup*> groups_;
    QList<AgendaChoiceRow*> agendaRows_;
    QList<CheckCard*> statusSwitches_;
    QList<CheckCard*> sourceRows_;
    // True while follow() ticks the rows as stored, which is no choice of the user's.
    bool following_ = false;
    QStringList sourceIds_;
    SymbolLabel* noSources_ = nullptr;
    SymbolLabel* permissionNote_ = nullptr;
};

}  // namespace tavlo::onboarding::welcome
