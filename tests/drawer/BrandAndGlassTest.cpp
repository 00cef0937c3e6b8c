#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Preferences.h"
#include "drawer/DrawerGlass.h"
#include "drawer/VelnarBrand.h"
#include "drawer/ZiboWindowStyle.h"
#include "support/ScreenshotFolder.h"

namespace tavlo::drawer {
namespace {

// The character's lime face fills the middle of the icon.
bool isLime(QColor color) {
    return color.alpha() == 255 && color.green() > 150 && color.green() > color.blue() + 60;
}

TEST(VelnarBrand, OneIconOfTwentyPointsDrawnSharpAtAnyPixelRatio) {
    EXPECT_EQ(VelnarBrand::icon().cacheKey(), VelnarBrand::icon().cacheKey());
    EXPECT_EQ(VelnarBrand::icon().availableSizes(), QList<QSize>{QSize(20, 20)});
    EXPECT_EQ(VelnarBrand::icon().name(), "Zibo Vude");

    QImage strip(QSize(20 + 40 + 60 + 160, 160), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    int x = 0;
    for (const qreal ratio : {1.0, 2.0, 3.0, 8.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap pixmap = VelnarBrand::icon().pixmap(VelnarBrand::size, ratio);
        EXPECT_EQ(pixmap.size(), VelnarBrand::size * ratio) << "drawn for the ratio, not scaled up";
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(20, 20));
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners stay clear";
        EXPECT_TRUE(isLime(image.pixelColor(image.width() / 2, int(image.height() * 0.3))));
        painter.drawImage(QRect(QPoint(x, 0), image.size()), image);
        x += image.width();
    }
    painter.end();
    EXPECT_TRUE(strip.save(QDir(test::screenshotFolder()).filePath(QStringLiteral("drawer-brand-icon.png"))));
}

TEST(DrawerGlass, FollowsTheOpacityPreferenceAndReducedTransparencyLive) {
    auto preferences = core::Preferences::inMemory();
    QWidget window;
    window.resize(360, 120);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 245));
    window.setPalette(palette);
    auto* glass = new DrawerGlass(*preferences, &window);
    glass->setGeometry(window.rect());
    auto* label = new QLabel(QStringLiteral("Cam"), glass);
    label->move(20, 20);

    // The fill's alpha, as a picture of the glass alone shows it.
    const auto drawnAlpha = [&] {
        QImage image(glass->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        glass->render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image.pixelColor(image.width() - 5, image.height() - 5).alphaF();
    };

    // The glass over a colourful desktop, at the default and at the strongest slider setting.
    const auto overDesktop = [&] {
        QImage image(glass->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QLinearGradient desktop(0, 0, image.width(), 0);
        desktop.setColorAt(0, QColor(30, 90, 200));
        desktop.setColorAt(1, QColor(230, 60, 90));
        painter.fillRect(image.rect(), desktop);
        painter.end();
        glass->render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    const QString screenshots = test::screenshotFolder();

    EXPECT_NEAR(glass->glassAlpha(), 0.6408, 1e-9) << "0.34 when nothing is stored";
    EXPECT_NEAR(drawnAlpha(), 0.6408, 0.01);
    EXPECT_TRUE(overDesktop().save(QDir(screenshots).filePath(QStringLiteral("drawer-glass-default.png"))));

    preferences->set(ZiboWindowStyle::opacity.name, 0.68);
    EXPECT_NEAR(glass->glassAlpha(), 0.8516, 1e-9);
    EXPECT_NEAR(drawnAlpha(), 0.8516, 0.01);
    EXPECT_TRUE(overDesktop().save(QDir(screenshots).filePath(QStringLiteral("drawer-glass-strong.png"))));

    preferences->set(ZiboWindowStyle::opacity.name, 5.0);
    EXPECT_NEAR(glass->glassAlpha(), 0.9, 1e-9) << "out of range: the formula's bounds apply";

    glass->setReduceTransparency(true);
    EXPECT_DOUBLE_EQ(glass->glassAlpha(), 1.0);
    EXPECT_NEAR(drawnAlpha(), 1.0, 0.01);
    glass->setReduceTransparency(false);
    EXPECT_NEAR(glass->glassAlpha(), 0.9, 1e-9);

    preferences->remove(ZiboWindowStyle::opacity.name);
    EXPECT_NEAR(glass->glassAlpha(), 0.6408, 1e-9);
}

}  // namespace
}  // namespace tavlo::drawer
