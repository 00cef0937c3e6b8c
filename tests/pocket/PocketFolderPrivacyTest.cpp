#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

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

}  // namespace
}  // namespace tavlo::pocket
