#pragma once

#include <QDir>
#include <QImage>
#include <QWidget>

#include "support/ScreenshotFolder.h"

namespace tavlo::test {

// Saves a picture of the widget under <build>/screenshots for a reviewer.
inline bool saveScreenshot(QWidget& widget, const QString& name) {
    return widget.grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
}

// The widget and its children painted offscreen at `ratio` device pixels per pixel, over `fill`.
inline QImage renderedAt(QWidget& widget, qreal ratio, const QColor& fill) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace tavlo::test
