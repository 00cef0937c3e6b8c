#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <memory>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/ItemCoding.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/LogLines.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::launcher {

using ::tavlo::test::LogLines;

// A launcher store over a temporary home with fixture applications folders,
// in-memory desktop services and a fake clock.
class StoreFixture : public ::testing::Test {
protected:
    ::tavlo::test::TemporaryEnvironment environment;
    ::tavlo::test::ApplicationsTree tree{environment};
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    std::unique_ptr<ApplicationCatalog> catalog;
    StoreLocation location = StoreLocation::inFolder(environment.dataDir(), QStringLiteral("config.json"));

    // An application entry in the user's applications folder.
    QString writeApp(const QString& relativePath, const QString& name, const QString& extraLines = {}) {
        return ::tavlo::test::ApplicationsTree::write(tree.userFolder() + u'/' + relativePath,
                                                      ::tavlo::test::ApplicationsTree::entry(name, extraLines));
    }

    ApplicationCatalog& startCatalog() {
        catalog = std::make_unique<ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QSignalSpy published(catalog.get(), &ApplicationCatalog::itemsChanged);
        EXPECT_TRUE(published.wait(5000));
        return *catalog;
    }

    std::unique_ptr<Store> makeStore() { return makeStore(workspace); }

    // A store over another desktop than the in-memory one.
    std::unique_ptr<Store> makeStore(platform::Workspace& desktop) {
        if (!catalog) startCatalog();
        return std::make_unique<Store>(StoreServices{location, desktop, loginItem,
                                                     platform::ApplicationFolders::fromEnvironment(), *catalog,
                                                     *preferences, clock, clock});
    }

    // A store over the given items file content.
    std::unique_ptr<Store> makeStore(const QByteArray& itemsFile) {
        ::tavlo::test::ApplicationsTree::write(location.itemsPath, itemsFile);
        return makeStore();
    }

    // A store over an items file holding these entries.
    std::unique_ptr<Store> storeWith(const QList<Item>& items) { return makeStore(*encodeItems(items, nullptr)); }

    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace tavlo::launcher
