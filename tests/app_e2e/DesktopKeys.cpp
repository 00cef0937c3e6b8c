#include "DesktopKeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "support/BuildPaths.h"
#include "support/TrayHost.h"

namespace tavlo::test {

bool runDesktopTool(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                    const QByteArray& input) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!input.isEmpty()) tool.write(input);
    tool.closeWriteChannel();
    return tool.waitForFinished(kDesktopWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void pressKeys(const QStringList& keys) {
    ASSERT_TRUE(
        runDesktopTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("xdotool"),
                       QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + keys));
}

void typeText(const QString& text) {
    ASSERT_TRUE(runDesktopTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("xdotool"),
                               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}));
}

QStringList shownWindows(const QProcess& tavlo, const QString& title) {
    const QRegularExpression pattern(title);
    QStringList shown;
    for (const QString& window :
         runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(tavlo.processId()), QStringLiteral("--name"), title})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (pattern.match(runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed())
                .hasMatch())
            shown << window;
    return shown;
}

bool viewable(const QString& window) {
    return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).contains(u"Map State: IsViewable");
}

bool shownText(const QProcess& tavlo, const QString& text, Shown how) {
    const QDir support = QFileInfo(QString::fromUtf8(build_paths::kGtkFixture)).dir();
    QStringList arguments{QString::number(tavlo.processId()), text};
    if (how == Shown::focused) arguments << QStringLiteral("focused");
    if (how == Shown::within) arguments << QStringLiteral("within");
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(support.filePath(QStringLiteral("wait-for-accessible-text.py")), arguments);
    // The loopback server answers while the reader waits; the reader gives up after a desktop wait of its own.
    return QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 2 * kDesktopWaitMs) &&
           reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
}

}  // namespace tavlo::test
