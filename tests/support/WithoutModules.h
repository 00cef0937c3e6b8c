#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace tavlo::test {

// A module loads once per process, so a case that needs the modules missing
// runs again in a child whose module folder is empty. True in that child, which
// goes on with the case; in this process the child runs the cases that
// `filter` names, and they must pass.
inline bool runsWithoutModules(const char* filter) {
    static const char* const kWithoutModules = "TAVLO_TEST_WITHOUT_MODULES";
    if (!qEnvironmentVariableIsEmpty(kWithoutModules)) return true;
    QTemporaryDir emptyFolder;
    EXPECT_TRUE(emptyFolder.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWithoutModules), QStringLiteral("1"));
    environment.insert(QStringLiteral("TAVLO_MODULE_DIR"), emptyFolder.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(filter)});
    EXPECT_TRUE(child.waitForFinished(60'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ]")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  PASSED  ] 0 tests")) << "the filter names no case: " << filter;
    EXPECT_FALSE(output.contains("[  FAILED  ]")) << output.toStdString();
    return false;
}

}  // namespace tavlo::test
