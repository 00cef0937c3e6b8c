#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>

#include "LauncherFixture.h"
#include "launcher/views/EntryDelegate.h"
#include "launcher/views/EntryListModel.h"
#include "launcher/views/ReadableIcon.h"
#include "ui/Typography.h"

namespace tavlo::launcher::views {
namespace {

// Entries painted one at a time by the delegate, as the list's view paints them.
class EntryPaintingTest : public ::testing::Test {
protected:
    QModelIndex show(const QList<Item>& items, bool searching = false) {
        model.show(items, searching);
        return model.index(0);
    }

    QStyleOptionViewItem option(QSize size, QStyle::State state = {}) const {
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State_Enabled | state;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        return option;
    }

    QImage paint(const QModelIndex& index, QSize size, QStyle::State state = {}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QApplication::palette().color(QPalette::Window));
        QPainter painter(&image);
        delegate.paint(&painter, option(size, state), index);
        return image;
    }

    // The first column, from the left, with anything painted in rows [top, bottom).
    static int firstInk(const QImage& image, int top, int bottom) {
        const QColor background = QApplication::palette().color(QPalette::Window);
        for (int x = 0; x < image.width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                if (image.pixelColor(x, y) != background) return x;
            }
        }
        return -1;
    }

    test::LauncherFixture launcher;
    // Written before the store starts the catalogue.
    QString app =
        launcher.addApplication(QStringLiteral("org.example.Mail"), QStringLiteral("Posta"), QColor("#3b82f6"));
    std::unique_ptr<Store> store = launcher.makeStore();
    EntryListModel model{*store};
    EntryDelegate delegate;
};

TEST_F(EntryPaintingTest, ARowKeepsNoIconSlotWithoutAnIconAndWrapsALongTitle) {
    const QSize size(300, 30);
    // A file the desktop gives no icon for: the title starts at the padding.
    const int bare = firstInk(
        paint(show({Item(QStringLiteral("Yalnız başlık"), item_types::kFile, launcher.folder.path())}), size), 0, 30);
    EXPECT_GE(bare, 6);
    EXPECT_LT(bare, 6 + 18);
    // An application's icon takes the 18-point slot at the padding.
    const QImage withIcon = paint(show({Item(QStringLiteral("Posta"), item_types::kApp, app)}), size);
    EXPECT_EQ(withIcon.pixelColor(6 + 9, 15), QColor("#3b82f6"));
    EXPECT_TRUE(model.index(0).data(Qt::ToolTipRole).isNull()) << "a row has no tooltip";

    // No line limit: a long title takes as many lines as the width needs.
    const QString longTitle = QStringLiteral("Çok uzun bir başlık ki dar bir satıra hiçbir biçimde tek satırda sığmaz");
    const QModelIndex shortRow = show({Item(QStringLiteral("Kısa"), item_types::kUrl, QStringLiteral("https://a"))});
    const int oneLine = delegate.sizeHint(option(QSize(160, 1)), shortRow).height();
    const QModelIndex longRow = show({Item(longTitle, item_types::kUrl, QStringLiteral("https://a"))});
    const int wrapped = delegate.sizeHint(option(QSize(160, 1)), longRow).height();
    EXPECT_GE(wrapped - oneLine, 2 * QFontMetrics(QApplication::font()).height());
    EXPECT_EQ(delegate.sizeHint(option(QSize(2000, 1)), longRow).height(), oneLine);
}

TEST_F(EntryPaintingTest, HoverAndHighlightDrawOneFillOfTheSameStrength) {
    const Item entry(QStringLiteral("Posta"), item_types::kApp, app);
    for (const bool tiles : {false, true}) {
        SCOPED_TRACE(tiles ? "tile" : "row");
        if (tiles) {
            delegate.showTiles(1, false);
        } else {
            delegate.showRows();
        }
        const QSize size(80, 60);
        const auto fill = [&](QStyle::State state) { return paint(show({entry}), size, state).pixelColor(40, 1); };
        model.setSelectedID(std::nullopt);
        const QColor plain = fill({});
        const QColor hovered = fill(QStyle::State_MouseOver);
        model.setSelectedID(entry.id);
        const QColor highlighted = fill({});
        const QColor both = fill(QStyle::State_MouseOver);
        EXPECT_NE(plain, highlighted);
        EXPECT_EQ(highlighted, both);
        EXPECT_EQ(highlighted, hovered);
    }
}

TEST_F(EntryPaintingTest, ATileWithoutAnIconShowsTheDottedCircle) {
    delegate.showTiles(1, false);
    const QModelIndex tile = show({Item(QStringLiteral("Belgeler"), item_types::kFile, launcher.folder.path())});
    const QImage image = paint(tile, QSize(80, 60));
    EXPECT_GE(firstInk(image, 6, 6 + 24), 40 - 12) << "the symbol in the 24-point frame";
    EXPECT_LT(firstInk(image, 6, 6 + 24), 40);
}

TEST(TileTitle, CutsLongTitlesInTheMiddleAndWrapsOnceWithTwoLines) {
    const QString title = QStringLiteral("Çok uzun bir uygulama adı ki hiçbir kutucuğa sığmaz");
    const QFont caption = ui::captionFont(QApplication::font());
    const QStringList single = EntryDelegate::tileTitleLines(title, caption, false, 70);
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(single.first().contains(QChar(0x2026)));
    EXPECT_TRUE(single.first().startsWith(QStringLiteral("Ç")));
    const QStringList wrapped = EntryDelegate::tileTitleLines(title, caption, true, 70);
    ASSERT_EQ(wrapped.size(), 2);
    EXPECT_TRUE(title.startsWith(wrapped.first()));
    EXPECT_TRUE(wrapped.last().contains(QChar(0x2026)));
    EXPECT_EQ(EntryDelegate::tileTitleLines(title, caption, true, 400), QStringList{title});
    // Tiles with two-line room are taller, and all of them alike.
    EntryDelegate one;
    one.showTiles(3, false);
    EntryDelegate two;
    two.showTiles(3, true);
    EXPECT_GT(two.tileHeight(QApplication::font()), one.tileHeight(QApplication::font()));
}

TEST(TileTitle, AOneWordTitleTooWideForTwoLinesIsCutInTheMiddle) {
    const QString title = QStringLiteral("Elektrokardiyografiuygulaması");
    const QFont caption = ui::captionFont(QApplication::font());
    const int width = 70;
    const QStringList lines = EntryDelegate::tileTitleLines(title, caption, true, width);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Ele")));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("ı")));
    EXPECT_TRUE(lines.first().contains(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(caption).horizontalAdvance(lines.first()), width);
}

TEST_F(EntryPaintingTest, ATileTitleMayUseTheWholeWidthOfTheTile) {
    const QString title = QStringLiteral("Hesap Makinesi");
    delegate.showTiles(1, false);
    const QModelIndex tile = show({Item(title, item_types::kApp, app)});
    const int width = QFontMetrics(ui::captionFont(QApplication::font())).horizontalAdvance(title) + 2;
    const QImage image = paint(tile, QSize(width, delegate.tileHeight(QApplication::font())));
    // The tile is padded above and below only, so the title's ink reaches its side edges.
    EXPECT_LT(firstInk(image, 6 + 24 + 4, image.height()), 6);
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
