#pragma once

#include <QDir>
#include <QWidget>

#include "support/ScreenshotFolder.h"

namespace tavlo::app::test {

// Saves a picture of the widget under <build>/screenshots for a reviewer.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    return widget.grab().save(QDir(tavlo::test::screenshotFolder()).filePath(name + QStringLiteral(".png")));
}

}  // namespace tavlo::app::test
