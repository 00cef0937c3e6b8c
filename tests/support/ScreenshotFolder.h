#pragma once

#include <QCoreApplication>
#include <QDir>

namespace tavlo::test {

// <build>/screenshots, where test programs leave pictures for a reviewer.
inline QString screenshotFolder() {
    // Test programs live in <build>/tests/<folder>.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../screenshots"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

}  // namespace tavlo::test
