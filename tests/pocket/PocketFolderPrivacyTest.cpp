#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "PocketFixture.h"
#include "pocket/PocketFileFolders.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::pocket {
namespace {

mode_t permissionsOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// Under a umask of 000 (a session set up so), the drawer folders are still this user's alone: another user could
// otherwise plant files that become drawer items and go to the account. A folder the user made stays as it is.
TEST(PocketFolderPrivacy, TheRootAndTheDrawersFoldersAreMadeForTheUserAloneUnderAnyUmask) {
    test::TemporaryEnvironment environment;
    const QString root = environment.homeDir() + QStringLiteral("/Zibo");
    const QString own = root + QStringLiteral("/Kendi");
    const mode_t previous = ::umask(0);
    const QString folder = PocketFileFolders(root).ensure(QStringLiteral("İş"));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0755), 0);
    PocketFileFolders(root).ensure(QStringLiteral("Kendi"));
    ::umask(previous);

    EXPECT_EQ(permissionsOf(root), mode_t(0700));
    EXPECT_EQ(permissionsOf(folder), mode_t(0700));
    EXPECT_EQ(permissionsOf(own), mode_t(0755));
}

using PocketFolderPrivacyTest = PocketFixture;

// Folders an earlier version left open to everyone's writing (or made under a umask of 000) are closed to it at the
// next start; what else the user set stays, and a folder of another user's is not this user's to change.
TEST_F(PocketFolderPrivacyTest, FoldersLeftOpenToOthersWritingAreClosedToItAtTheNextStart) {
    {
        const auto earlier = makeStore();
        ASSERT_TRUE(earlier->createDrawer(QStringLiteral("Ortak")));
        ASSERT_TRUE(earlier->createDrawer(QStringLiteral("Başkasının")));
        earlier->refreshFolderContents();
    }
    struct Case {
        QString folder;
        mode_t left;
        mode_t expected;
        bool anotherUsers = false;
    };
    QList<Case> cases = {
        {root, 0777, 0755},
        {drawerFolder("Gelenler"), 0777, 0755},
        {drawerFolder("Ortak"), 02775, 02755},
    };
    // Only root can give a folder to another user.
    if (::geteuid() == 0) cases.append({drawerFolder("Başkasının"), 0777, 0777, true});
    for (const Case& c : cases) {
        const QByteArray path = QFile::encodeName(c.folder);
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.constData(), c.left), 0) << path.constData();
    }
    const auto store = makeStore();
    store->refreshFolderContents();
    EXPECT_FALSE(store->error());
    for (const Case& c : cases) EXPECT_EQ(permissionsOf(c.folder), c.expected) << c.folder.toStdString();
}

}  // namespace
}  // namespace tavlo::pocket
