#include "drawer/VelnarBrand.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "island/ZiboCharacter.h"

namespace tavlo::drawer::VelnarBrand {

namespace {

class BrandIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        island::ZiboCharacter::draw(*painter, island::ZiboExpression::neutral, rect, island::MokuMotionFrame{});
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels: the face is drawn afresh at that size,
    // never a smaller picture scaled up.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {VelnarBrand::size}; }
    QString iconName() override { return accessibleName; }
    QIconEngine* clone() const override { return new BrandIconEngine; }
    QString key() const override { return QStringLiteral("VelnarBrand"); }
};

}  // namespace

const QIcon& icon() {
    static const QIcon brand(new BrandIconEngine);
    return brand;
}

}  // namespace tavlo::drawer::VelnarBrand
