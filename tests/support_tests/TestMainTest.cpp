#include <gtest/gtest.h>

#include <QDir>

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

}  // namespace
}  // namespace tavlo::test
