#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace tavlo::test {

// Saves a picture of the widget under <build>/screenshots for a reviewer.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    // Test programs live in <build>/tests/<folder>.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../screenshots"));
    QDir().mkpath(folder);
    return widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace tavlo::test
