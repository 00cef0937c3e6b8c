#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "agenda/AgendaCapability.h"
#include "agenda/MokuCreation.h"
#include "agenda/MokuSchedule.h"
#include "capabilities/CapabilityNotice.h"
#include "drawer/DrawerNeighbours.h"
#include "launcher/Item.h"

namespace tavlo::core {
class Clock;
}
namespace tavlo::platform {
class Workspace;
}
namespace tavlo::voice {
class MokuTaskTimer;
}

namespace tavlo::drawer {

class DrawerController;

struct LocalCommandServices {
    core::Clock& clock;
    // Opens addresses and files, and applications through the launcher's opener.
    platform::Workspace& workspace;
    voice::MokuTaskTimer& timer;
    // The installed applications.
    std::function<QList<launcher::Item>()> catalogue;
    // The capability notices the notification list shows now.
    std::function<QList<capabilities::CapabilityNotice>()> notices;
    // The calendar capability's answer to a calendar question, later.
    std::function<void(const agenda::AgendaQuestion& question, std::function<void(QString)> reply)> answerCalendar;
    // Opens one reviewable draft; false when one is open already or the schedule does not fit the kind.
    std::function<bool(agenda::MokuCreationKind kind, const agenda::MokuSchedule& schedule)> beginDraft;
};

// Carries out the commands the device handles itself (open something, list
// notifications, the task timer, calendar questions, event and reminder
// drafts) and answers each with exactly one reply. Main thread only.
class LocalCommandExecutor {
public:
    explicit LocalCommandExecutor(LocalCommandServices services) : services_(std::move(services)) {}

    // The handler over a controller and a store that may go away before a command comes.
    LocalCommandHandler handler(QPointer<DrawerController> controller, QPointer<launcher::Store> store);

    void perform(DrawerController& controller, launcher::Store& store, const voice::MokuVoiceCommand& command,
                 std::function<void(QString)> reply);

private:
    void open(launcher::Store& store, const QString& target, std::function<void(QString)> reply);
    void openItem(launcher::Store& store, const launcher::Item& item, std::function<void(QString)> reply);
    QString notificationList() const;
    void calendar(const QString& target, std::function<void(QString)> reply);
    void draft(DrawerController& controller, const voice::MokuVoiceCommand& command,
               std::function<void(QString)> reply);

    LocalCommandServices services_;
    // Keeps an open answering while the executor lives, whatever became of the store.
    QObject context_;
};

}  // namespace tavlo::drawer
