#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

#include "support/ScreenshotFolder.h"
#include "ui/SchemePalette.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using stripLayout::Control;

class StripApplicationSymbolTest : public ::testing::Test, public test::VudeFixture {
protected:
    // A pinned entry whose icon no theme has, or that names none at all.
    QString pin(const QString& id, const QByteArray& iconLine) {
        const QString folder = environment.homeDir() + "/.local/share/applications";
        QDir().mkpath(folder);
        const QString path = folder + '/' + id + ".desktop";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=true\n" + iconLine);
        file.close();
        EXPECT_TRUE(applications.add(QUrl::fromLocalFile(path)));
        return path;
    }
    QImage render(qreal ratio) {
        strip.resize(strip.vudeSize().toSize());
        QImage image((QSizeF(strip.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        strip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image.save(
            QDir(tavlo::test::screenshotFolder())
                .filePath(ratio > 1 ? "vude-strip-application-symbol@2x.png" : "vude-strip-application-symbol.png"));
        return image;
    }
    // Pixels inside the slot that stand out from the strip's body.
    static int inkedPixels(const QImage& image, const QRectF& slot, const QColor& body) {
        const qreal ratio = image.devicePixelRatio();
        const QRect area = QRectF(slot.topLeft() * ratio, slot.size() * ratio).toRect().intersected(image.rect());
        int inked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.lightness() - body.lightness()) > 80) ++inked;
            }
        return inked;
    }

    test::RecordingOwner owner;
    ZiboVudeStrip strip{stripServices(), owner};
};

TEST_F(StripApplicationSymbolTest, AnApplicationWithoutAFoundIconShowsTheApplicationSymbol) {
    pin(QStringLiteral("org.example.Terminal"), "Icon=tavlo-no-such-theme-icon\n");
    pin(QStringLiteral("org.example.Plain"), QByteArray());
    const QColor body = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(ratio);
        for (int slot = 0; slot < 2; ++slot)
            EXPECT_GT(inkedPixels(image, strip.controlRect(Control::application, slot), body), 10)
                << "slot " << slot << " at scale " << ratio;
    }
}

}  // namespace
}  // namespace tavlo::vude::views
