#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace tavlo::app::test {

// Saves a picture of the widget under <build>/screenshots for a reviewer.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    // The test program lives in <build>/tests/app.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../screenshots"));
    QDir().mkpath(folder);
    return widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace tavlo::app::test
