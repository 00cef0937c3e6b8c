#include <gtest/gtest.h>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include "LauncherFixture.h"
#include "launcher/views/GridTile.h"
#include "launcher/views/PanelRow.h"
#include "launcher/views/ReadableIcon.h"
#include "ui/Typography.h"

namespace tavlo::launcher::views {
namespace {

void hover(QWidget& widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &leave);
    }
}

QColor cornerFill(QWidget& widget) {
    return widget.grab().toImage().pixelColor(widget.width() / 2, 1);
}

TEST(PanelRow, KeepsNoIconSlotWithoutImageOrSymbolAndRunsItsActionOncePerClick) {
    int clicks = 0;
    PanelRow bare(QStringLiteral("Yalnız başlık"), QIcon(), QString(), false, [&] { ++clicks; });
    EXPECT_FALSE(bare.hasIconSlot());
    PanelRow symbol(QStringLiteral("Simge"), QIcon(), QStringLiteral("plus"), false, [] {});
    EXPECT_TRUE(symbol.hasIconSlot());
    bare.resize(300, 30);
    bare.show();
    // A click right of the title counts too.
    QTest::mouseClick(&bare, Qt::LeftButton, {}, QPoint(290, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(bare.titleLabel()->wordWrap());
    EXPECT_TRUE(bare.toolTip().isEmpty());
}

TEST(RowsAndTiles, HoverAndHighlightDrawOneFillOfTheSameStrength) {
    GridTile tile(QStringLiteral("Posta"), QIcon(), false, false, [] {});
    tile.resize(80, 60);
    const QColor plain = cornerFill(tile);
    tile.setHighlighted(true);
    const QColor highlighted = cornerFill(tile);
    hover(tile, true);
    const QColor both = cornerFill(tile);
    tile.setHighlighted(false);
    const QColor hovered = cornerFill(tile);
    hover(tile, false);
    EXPECT_NE(plain, highlighted);
    EXPECT_EQ(highlighted, both);
    EXPECT_EQ(highlighted, hovered);
    EXPECT_EQ(cornerFill(tile), plain);
}

TEST(GridTile, CutsLongTitlesInTheMiddleAndWrapsOnceWithTwoLines) {
    const QString title = QStringLiteral("Çok uzun bir uygulama adı ki hiçbir kutucuğa sığmaz");
    GridTile one(title, QIcon(), false, false, [] {});
    GridTile two(title, QIcon(), false, true, [] {});
    EXPECT_EQ(one.toolTip(), title);
    const QStringList single = one.titleLines(70);
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(single.first().contains(QChar(0x2026)));
    EXPECT_TRUE(single.first().startsWith(QStringLiteral("Ç")));
    const QStringList wrapped = two.titleLines(70);
    ASSERT_EQ(wrapped.size(), 2);
    EXPECT_TRUE(title.startsWith(wrapped.first()));
    EXPECT_TRUE(wrapped.last().contains(QChar(0x2026)));
    EXPECT_EQ(two.titleLines(400), QStringList{title});
    // Tiles with two-line room are taller, and all of them alike.
    GridTile shortTwo(QStringLiteral("A"), QIcon(), false, true, [] {});
    EXPECT_GT(two.sizeHint().height(), one.sizeHint().height());
    EXPECT_EQ(shortTwo.sizeHint().height(), two.sizeHint().height());
}

TEST(GridTile, AOneWordTitleTooWideForTwoLinesIsCutInTheMiddle) {
    const QString title = QStringLiteral("Elektrokardiyografiuygulaması");
    GridTile two(title, QIcon(), false, true, [] {});
    const int width = 70;
    const QStringList lines = two.titleLines(width);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Ele")));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("ı")));
    EXPECT_TRUE(lines.first().contains(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(ui::captionFont(two.font())).horizontalAdvance(lines.first()), width);
}

TEST(GridTile, ItsTitleMayUseTheWholeWidthOfTheTile) {
    const QString title = QStringLiteral("Hesap Makinesi");
    GridTile tile(title, QIcon(), false, false, [] {});
    tile.resize(QFontMetrics(ui::captionFont(tile.font())).horizontalAdvance(title) + 2, tile.sizeHint().height());
    const QImage image = tile.grab().toImage();
    const QColor background = image.pixelColor(image.width() / 2, 1);
    // The tile is padded above and below only, so the title's ink reaches its side edges.
    bool inkNearTheEdge = false;
    for (int y = 6 + 24 + 4; y < image.height(); ++y) {
        for (int x = 0; x < 6; ++x) inkNearTheEdge |= image.pixelColor(x, y) != background;
    }
    EXPECT_TRUE(inkNearTheEdge);
}

TEST(ReadableIcon, TintsMaskIconsWithTheTextColourAndKeepsColouredIcons) {
    QIcon mask = test::LauncherFixture::coloredIcon(Qt::black);
    mask.setIsMask(true);
    const QIcon colored = test::LauncherFixture::coloredIcon(QColor(0xef, 0x44, 0x44));
    const QPoint centre(12, 12);
    EXPECT_EQ(ReadableIcon::render(mask, QSize(24, 24), 1.0, Qt::white).toImage().pixelColor(centre),
              QColor(Qt::white));
    EXPECT_EQ(ReadableIcon::render(mask, QSize(24, 24), 1.0, Qt::black).toImage().pixelColor(centre),
              QColor(Qt::black));
    EXPECT_EQ(ReadableIcon::render(colored, QSize(24, 24), 1.0, Qt::white).toImage().pixelColor(centre),
              QColor(0xef, 0x44, 0x44));
    // Scaled to fit, aspect kept.
    EXPECT_EQ(ReadableIcon::render(colored, QSize(18, 18), 1.0, Qt::white).size(), QSize(18, 18));
    EXPECT_EQ(ReadableIcon::render(colored, QSize(40, 20), 1.0, Qt::white).size(), QSize(20, 20));
}

}  // namespace
}  // namespace tavlo::launcher::views
