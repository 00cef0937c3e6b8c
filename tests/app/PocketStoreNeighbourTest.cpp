#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/ShellNeighbours.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketStore.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

class NoApplications : public server::ApplicationCatalogService {
public:
    QList<Application> items() const override { return {}; }
};

class NoAgenda : public server::AgendaService {
public:
    bool calendarAvailable() const override { return false; }
    bool remindersAvailable() const override { return false; }
};

class NoGate : public server::OnboardingGateService {
public:
    bool isComplete() const override { return true; }
    void complete() override {}
    void reset() override {}
};

TEST(PocketStoreNeighbourTest, TheAccountsChosenFilesGoIntoTheRealDrawerStore) {
    test::TemporaryEnvironment environment;
    core::FakeClock clock;
    const auto preferences = core::Preferences::inMemory();
    pocket::PlaceholderPocketLibrary library;
    pocket::PocketStore store({environment.dataDir() + "/pocket.json", environment.homeDir() + "/Zibo", *preferences,
                               clock, clock, platform::ApplicationFolders({}), library, pocket::FileMover()});
    NoGate gate;
    NoAgenda agenda;
    NoApplications applications;
    PocketStoreNeighbour neighbour(store, server::placeholderNeighbours(gate, agenda, applications).pocket);

    const QString file = environment.path() + "/seçilen.pdf";
    QFile chosen(file);
    ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
    chosen.close();
    EXPECT_EQ(neighbour.add({QUrl::fromLocalFile(file)}, QStringLiteral("inbox")), 1);
    EXPECT_EQ(store.items().first().value, environment.homeDir() + "/Zibo/Gelenler/seçilen.pdf");

    EXPECT_EQ(neighbour.add({QUrl::fromLocalFile(file)}, QStringLiteral("gone")), 0);
    EXPECT_EQ(neighbour.error(), QStringLiteral("Bu klasör artık yok. Başka bir klasör seç."));
    neighbour.setError(std::nullopt);
    EXPECT_FALSE(store.error());
}

}  // namespace
}  // namespace tavlo::app
