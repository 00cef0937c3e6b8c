#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ShellFakes.h"
#include "app/AgendaWiring.h"
#include "app/ShellWelcome.h"
#include "capabilities/AgendaSource.h"
#include "core/Clock.h"
#include "onboarding/welcome/AgendaChoiceRow.h"
#include "onboarding/welcome/MokuWelcomeView.h"
#include "onboarding/welcome/NotificationsPage.h"
#include "platform/ApplicationFolders.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/memory/MemoryWorkspace.h"
#include "server/AccountFixture.h"
#include "support/ApplicationsTree.h"
#include "support/LateFailingOpener.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

using capabilities::CapabilityKind;

TEST(AgendaWiringTest, OpensTheFirstInstalledCalendarOrTaskApplication) {
    QTemporaryDir folder;
    const auto install = [&](const QString& id) {
        QFile file(folder.filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=X\nExec=x\n");
    };
    const platform::ApplicationFolders folders({folder.path()});
    platform::MemoryWorkspace workspace;
    QObject context;
    QStringList told;
    const auto open = [&](CapabilityKind kind) {
        openAgendaApplication(kind, folders, workspace, &context, [&told](const QString& note) { told << note; });
    };

    open(CapabilityKind::calendar);
    EXPECT_EQ(told, QStringList{"Takvim uygulaması açılamadı: bu bilgisayarda GNOME Takvim, KOrganizer ya da "
                                "Evolution kurulu değil."});
    EXPECT_TRUE(workspace.pendingOpens.isEmpty());
    told.clear();
    install("org.gnome.Evolution.desktop");
    install("org.gnome.Todo.desktop");
    open(CapabilityKind::calendar);
    open(CapabilityKind::reminders);
    ASSERT_EQ(workspace.pendingOpens.size(), 2);
    EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, folder.filePath("org.gnome.Evolution.desktop"));
    EXPECT_EQ(workspace.pendingOpens[1].desktopFilePath, folder.filePath("org.gnome.Todo.desktop"));
    workspace.answerOpens(true);
    EXPECT_TRUE(told.isEmpty());
}

// One installed application that does not open hands over to the next; when none is left, the note says so.
TEST(AgendaWiringTest, AnApplicationThatDoesNotOpenHandsOverToTheNextAndTheLastOneIsTold) {
    QTemporaryDir folder;
    for (const char* id : {"org.gnome.Todo.desktop", "org.gnome.Evolution.desktop", "org.kde.korganizer.desktop"}) {
        QFile file(folder.filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=X\nExec=x\n");
    }
    platform::MemoryWorkspace workspace;
    QObject context;
    QStringList told;
    openAgendaApplication(CapabilityKind::reminders, platform::ApplicationFolders({folder.path()}), workspace, &context,
                          [&told](const QString& note) { told << note; });
    for (const char* id : {"org.gnome.Todo.desktop", "org.gnome.Evolution.desktop", "org.kde.korganizer.desktop"}) {
        ASSERT_EQ(workspace.pendingOpens.size(), 1);
        EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, folder.filePath(id));
        EXPECT_TRUE(told.isEmpty());
        workspace.answerOpens(false);
    }
    EXPECT_TRUE(workspace.pendingOpens.isEmpty());
    EXPECT_EQ(told, QStringList{"Görev uygulaması açılamadı: başlatılamadı ya da açılırken hata verip kapandı."});
}

// The desktop's calendar application starts and ends with an error moments later: the note reaches the capability
// whose button asked, through the real desktop.
TEST(AgendaWiringTest, ACalendarApplicationThatFailsAfterItsStartIsTold) {
    ::tavlo::test::TemporaryEnvironment environment;
    const ::tavlo::test::ApplicationsTree tree(environment);
    const ::tavlo::test::LateFailingOpener calendar(environment, tree, QString(),
                                                    QStringLiteral("org.gnome.Calendar.desktop"));
    core::FakeClock clock;
    platform::LinuxWorkspace workspace(clock, platform::kStartPatience);
    QObject context;
    std::optional<QString> told;
    openAgendaApplication(CapabilityKind::calendar, platform::ApplicationFolders::fromEnvironment(), workspace,
                          &context, [&told](const QString& note) { told = note; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, 10000));
    EXPECT_EQ(told, QStringLiteral("Takvim uygulaması açılamadı: başlatılamadı ya da açılırken hata verip kapandı."));
    EXPECT_TRUE(calendar.started()) << "the application started before it failed";
}

// The threads of this process that serve a calendar store.
int calendarThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "tavlo.calendar") ++count;
    }
    return count;
}

// The shell is installed while the welcome window shows; the calendar store
// waits for the ready experience.
TEST(AgendaWiringTest, InstallingTheShellOpensNoCalendar) {
    // Other tests of this program may have opened one; a start they queued runs first.
    QCoreApplication::processEvents();
    const int before = calendarThreads();
    installAgendaShell();
    QCoreApplication::processEvents();
    EXPECT_EQ(calendarThreads(), before);
    EXPECT_FALSE(capabilities::sharedCalendar().state().enabled);
    EXPECT_EQ(capabilities::sharedReminders().state().kind, CapabilityKind::reminders);
    EXPECT_EQ(calendarThreads(), before);
}

// The welcome window shows while onboarding runs, before the ready experience:
// showing it, even at its notifications step, opens no calendar store.
class WelcomeAgendaTest : public ::tavlo::test::AccountTest {};

TEST_F(WelcomeAgendaTest, TheWelcomeWindowOpensNoCalendarUntilItsChoiceIsTicked) {
    QCoreApplication::processEvents();
    const int before = calendarThreads();
    installAgendaShell();
    test::CallLog log;
    test::RecordingDrawer drawer(log, [] { return false; });
    test::RecordingApplication application(log);
    ShellWelcome welcome(*account, drawer, application);
    welcome.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(calendarThreads(), before);

    account->setStep(server::MokuAccount::NotificationSources);
    auto* page = welcome.window()->page<onboarding::welcome::NotificationsPage>();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(calendarThreads(), before);
    EXPECT_FALSE(page->agendaRows()[0]->box()->isChecked());
    // Preparing the account asks which abilities are on, before the ready experience.
    EXPECT_FALSE(AgendaNeighbour().calendarAvailable());
    EXPECT_FALSE(AgendaNeighbour().remindersAvailable());
    QCoreApplication::processEvents();
    EXPECT_EQ(calendarThreads(), before);
    welcome.close();
}

}  // namespace
}  // namespace tavlo::app
