#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "support/TemporaryEnvironment.h"

namespace tavlo::test {
namespace {

TEST(TemporaryEnvironmentTest, PointsHomeAndXdgIntoATemporaryFolderAndRestoresThem) {
    qputenv("TAVLO_TEST_PROBE", "outer");
    qunsetenv("TAVLO_TEST_UNSET_PROBE");
    const QByteArray outerHome = qgetenv("HOME");
    QString root;
    {
        TemporaryEnvironment environment;
        root = environment.path();
        environment.set("TAVLO_TEST_PROBE", "inner");
        environment.set("TAVLO_TEST_UNSET_PROBE", "inner");

        EXPECT_EQ(qgetenv("TAVLO_DATA_DIR"), environment.dataDir().toUtf8());
        EXPECT_EQ(QDir::homePath(), environment.homeDir());
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                  environment.homeDir() + "/.config");
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                  environment.homeDir() + "/.local/share");
        // Qt accepts the runtime folder only when it is private (0700).
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        EXPECT_EQ(runtime, root + "/runtime");
        EXPECT_EQ(QFileInfo(runtime).permissions() & 0x0077, 0);
        for (const char* name : {"XDG_CACHE_HOME", "XDG_STATE_HOME"})
            EXPECT_TRUE(QFileInfo(QString::fromUtf8(qgetenv(name))).isDir()) << name;
    }
    EXPECT_EQ(qgetenv("HOME"), outerHome);
    EXPECT_EQ(qgetenv("TAVLO_TEST_PROBE"), "outer");
    EXPECT_FALSE(qEnvironmentVariableIsSet("TAVLO_TEST_UNSET_PROBE"));
    EXPECT_FALSE(QFileInfo::exists(root));
    qunsetenv("TAVLO_TEST_PROBE");
}

}  // namespace
}  // namespace tavlo::test
