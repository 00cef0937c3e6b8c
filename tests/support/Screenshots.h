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

// The widget painted at a device pixel ratio over `background`, as a picture in its pixels.
inline QImage render(QWidget& widget, qreal ratio = 1, const QColor& background = Qt::transparent) {
    widget.ensurePolished();
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A picture saved under <build>/screenshots, at scale 1 and 2; whether both were saved.
inline bool saveAtBothScales(QWidget& widget, const QString& name, const QColor& background = Qt::transparent) {
    bool saved = true;
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(widget, ratio, background);
        saved = image.save(QDir(screenshotFolder()).filePath(name + (ratio > 1 ? "@2x" : "") + ".png")) && saved;
    }
    return saved;
}

}  // namespace tavlo::test
