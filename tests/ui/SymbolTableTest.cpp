#include <gtest/gtest.h>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include "ui/SymbolDrawings.h"
#include "ui/SymbolTable.h"

namespace tavlo::ui {
namespace {

// Counts the pixels that are drawn at all and checks they carry the colour.
int paintedPixels(const QPixmap& pixmap, const QColor& colour) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 200) continue;
            ++painted;
            EXPECT_NEAR(pixel.red(), colour.red(), 2);
            EXPECT_NEAR(pixel.green(), colour.green(), 2);
            EXPECT_NEAR(pixel.blue(), colour.blue(), 2);
        }
    return painted;
}

// The offscreen platform of the tests names no icon folders, so the desktop's
// are named here, as the X11 platform names them.
class ThemeSwitch {
public:
    explicit ThemeSwitch(const QString& theme) : previous_(QIcon::themeName()), paths_(QIcon::themeSearchPaths()) {
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(theme);
    }
    ~ThemeSwitch() {
        QIcon::setThemeName(previous_);
        QIcon::setThemeSearchPaths(paths_);
    }

private:
    QString previous_;
    QStringList paths_;
};

TEST(SymbolTableTest, EverySymbolIsDrawnInItsColourWithoutAnIconTheme) {
    ThemeSwitch none(QStringLiteral("tavlo-no-such-theme"));
    const QColor colour(30, 120, 200);
    ASSERT_GE(symbolNames().size(), 40);
    for (const QString& name : symbolNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap pixmap = symbolPixmap(name, QSizeF(24, 24), colour, 2);
        EXPECT_EQ(pixmap.size(), QSize(48, 48));
        const int painted = paintedPixels(pixmap, colour);
        // A symbol covers some of its square and never all of it.
        EXPECT_GT(painted, 48 * 48 / 20);
        EXPECT_LT(painted, 48 * 48 * 9 / 10);
    }
}

TEST(SymbolTableTest, TheDesktopThemeDrawsTheSymbolsItHas) {
    ThemeSwitch adwaita(QStringLiteral("Adwaita"));
    int themed = 0;
    QStringList missing;
    for (const QString& name : symbolNames()) {
        const QString theme = themeName(name);
        if (theme.isEmpty()) continue;
        SCOPED_TRACE(theme.toStdString());
        if (!QIcon::hasThemeIcon(theme)) {
            missing << theme;
            continue;
        }
        const QImage ours = drawnSymbol(name).pixmap(24, 24).toImage();
        const QImage shown = symbolIcon(name).pixmap(24, 24).toImage();
        EXPECT_NE(shown, ours);
        EXPECT_GT(paintedPixels(symbolPixmap(name, QSizeF(24, 24), Qt::red, 1), Qt::red), 10);
        ++themed;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    EXPECT_GE(themed, 30);
}

TEST(SymbolTableTest, CutsLeaveHolesInFilledSymbols) {
    const struct {
        const char* name;
        QPointF cut;
        QPointF filled;
    } symbols[] = {
        {"clock.fill", {12, 9}, {6, 12}},
        {"checkmark.circle.fill", {10, 17.3}, {12, 4}},
        {"xmark.circle.fill", {12, 12}, {5, 12}},
        {"exclamationmark.circle.fill", {12, 10}, {6, 12}},
        {"exclamationmark.triangle.fill", {12, 11}, {7, 18}},
        {"keyboard.fill", {5.1, 9.1}, {3, 12}},
        {"checkmark.seal", {11, 15.2}, {12, 5}},
        {"plus.bubble", {12, 10.5}, {5, 6}},
        {"doc.on.clipboard.fill", {12, 12}, {6, 18}},
    };
    for (const auto& symbol : symbols) {
        SCOPED_TRACE(symbol.name);
        const std::optional<QPainterPath> drawing = symbolDrawing(QString::fromLatin1(symbol.name));
        ASSERT_TRUE(drawing);
        EXPECT_FALSE(drawing->contains(symbol.cut));
        EXPECT_TRUE(drawing->contains(symbol.filled));
    }
}

TEST(SymbolTableTest, UnknownNamesHaveNoSymbol) {
    EXPECT_FALSE(isKnownSymbol(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(symbolIcon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_TRUE(isKnownSymbol(QStringLiteral("bell.fill")));
    EXPECT_TRUE(themeName(QStringLiteral("sparkles")).isEmpty());
    EXPECT_FALSE(drawnSymbol(QStringLiteral("sparkles")).isNull());
}

}  // namespace
}  // namespace tavlo::ui
