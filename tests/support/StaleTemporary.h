#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace tavlo::test {

// The id of a child process that has ended, so that no running process has it.
inline qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    EXPECT_TRUE(process.waitForStarted());
    const qint64 id = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return id;
}

// The temporary file an atomic write of `path` by process `writer` uses.
inline QString temporaryOf(const QString& path, qint64 writer, int counter = 0) {
    const QFileInfo target(path);
    return QStringLiteral("%1/.%2.tmp-%3-%4").arg(target.path(), target.fileName()).arg(writer).arg(counter);
}

// Leaves what a writer killed in the middle of an atomic write of `path`
// leaves behind; returns the temporary's path.
inline QString putStaleTemporary(const QString& path) {
    const QString temporary = temporaryOf(path, endedProcessId());
    QFile file(temporary);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << temporary.toStdString();
    file.write("half a sa");
    return temporary;
}

}  // namespace tavlo::test
