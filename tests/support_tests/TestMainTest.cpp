#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/DataDirectory.h"

namespace tavlo::test {
namespace {

// ctest starts this program with TAVLO_DATA_DIR set, as a developer's session may.
TEST(TestMainTest, TheDataFolderLiesInTheProgramsPrivateHome) {
    EXPECT_FALSE(qEnvironmentVariableIsSet("TAVLO_DATA_DIR"));
    const auto folder = base::dataDirectory();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(QString::fromStdString(folder->string()), QDir::homePath() + "/.local/share/tavlo");
}

// ctest starts this program without a runtime folder, as a console or CI does: Qt's would be "runtime-<user>" in the
// temporary folder, left there after the run.
TEST(TestMainTest, TheRuntimeFolderLiesInTheProgramsPrivateHome) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    EXPECT_EQ(runtime, QDir::homePath() + "/runtime");
    EXPECT_EQ(QFileInfo(runtime).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                  QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
}

}  // namespace
}  // namespace tavlo::test
