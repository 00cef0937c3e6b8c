#pragma once

#include <QDir>
#include <QWidget>

#include "support/ScreenshotFolder.h"

namespace tavlo::test {

// Saves a picture of the widget under <build>/screenshots for a reviewer.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    return widget.grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
}

}  // namespace tavlo::test
