#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "base/DeploymentConfig.h"
#include "platform/DesktopEntry.h"
#include "support/BuildPaths.h"

namespace tavlo::app {
namespace {

// Runs a program to its end; its output and exit code, or -1 when it did not finish.
struct ProgramRun {
    int exitCode = -1;
    QString output;
};

ProgramRun runToEnd(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

void expectAnEntryThatStarts(const QString& path, const QString& program) {
    SCOPED_TRACE(path.toStdString());
    const ProgramRun validation = runToEnd(QStringLiteral("desktop-file-validate"), {path});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    EXPECT_TRUE(validation.output.trimmed().isEmpty()) << validation.output.toStdString();
    const auto entry = platform::DesktopEntry::load(path);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->string(QStringLiteral("Name")), QStringLiteral("Zibo Vude"));
    EXPECT_EQ(entry->string(QStringLiteral("Exec")), program);
    EXPECT_EQ(entry->string(QStringLiteral("TryExec")), program);
    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
}

// The program has an entry in the desktop's menu, with its icon at the theme's sizes: in the build tree for a run from
// it, and under the prefix `cmake --install` is given, where the installed command starts the installed program with
// its modules.
TEST(ApplicationEntry, TheBuildTreeAndAnInstallHoldAValidEntryWithItsIcon) {
    const QString build = QString::fromUtf8(build_paths::kBuildFolder);
    const QString name = QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier());
    expectAnEntryThatStarts(build + "/src/share/applications/" + name + ".desktop",
                            QString::fromUtf8(build_paths::kTavloProgram));

    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const ProgramRun install = runToEnd(QStringLiteral("cmake"), {"--install", build, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const QString command = prefix.path() + "/bin/tavlo";
    expectAnEntryThatStarts(prefix.path() + "/share/applications/" + name + ".desktop", command);
    const auto entry = platform::DesktopEntry::load(prefix.path() + "/share/applications/" + name + ".desktop");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->string(QStringLiteral("Icon")), name);
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon =
            QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(prefix.path()).arg(side).arg(name);
        const QImage image(icon);
        EXPECT_EQ(image.size(), QSize(side, side)) << icon.toStdString();
    }
    // The command leads to the program, beside which its helper and modules lie.
    const QString program = QFileInfo(command).canonicalFilePath();
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(program).absolutePath() + "/tavlo-pdf-text")) << program.toStdString();
    EXPECT_FALSE(QDir(QFileInfo(program).absolutePath()).entryList({"tavlo-*.so"}).isEmpty());
    EXPECT_TRUE(QFileInfo(prefix.path() + "/bin/tavlo-hook").isExecutable());
}

}  // namespace
}  // namespace tavlo::app
