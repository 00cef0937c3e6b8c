#pragma once

#include <QBackingStore>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace tavlo::test {

// What the window's backing store holds, the picture its window shows: `area` of it in device pixels, else the
// whole. A copy of its own, premultiplied: a copy sharing the store's pixels would have the next paint move the store
// off them.
inline QImage backingStorePicture(QWidget& window, const QRect& area = {}) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    const auto& picture = *static_cast<const QImage*>(device);
    return (area.isNull() ? picture.copy() : picture.copy(area)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace tavlo::test
