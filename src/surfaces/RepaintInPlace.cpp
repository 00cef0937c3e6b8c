#include "surfaces/RepaintInPlace.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace tavlo::surfaces {

namespace {

bool onWholeDevicePixels(const QRect& area, double ratio) {
    const auto whole = [ratio](int value) {
        const double pixels = value * ratio;
        return pixels == std::round(pixels);
    };
    return whole(area.x()) && whole(area.y()) && whole(area.width()) && whole(area.height());
}

}  // namespace

bool repaintInPlace(QWidget& widget) {
    QWidget* window = widget.window();
    QWindow* handle = window->windowHandle();
    QBackingStore* store = window->backingStore();
    if (!widget.isVisible() || !handle || !handle->isExposed() || !store || store->size() != window->size())
        return false;
    const QRect area = QRect(widget.mapTo(window, QPoint()), widget.size()) & window->rect();
    const double ratio = handle->devicePixelRatio();
    QPaintDevice* device = store->paintDevice();
    if (area.isEmpty() || !onWholeDevicePixels(area, ratio) || !device || device->devType() != QInternal::Image)
        return false;
    QImage frame(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    const bool translucent = window->testAttribute(Qt::WA_TranslucentBackground);
    window->render(&frame, QPoint(), QRegion(area),
                   translucent ? QWidget::DrawChildren : QWidget::DrawChildren | QWidget::DrawWindowBackground);
    {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), frame);
    }
    store->flush(QRegion(area), handle);
    return true;
}

}  // namespace tavlo::surfaces
