#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "island/MokuIslandModel.h"
#include "pocket/PocketActionsFixture.h"
#include "support/PaintCounter.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/IslandPocketTile.h"
#include "surfaces/IslandSearchField.h"
#include "surfaces/MeetButton.h"
#include "surfaces/MokuIslandPocketView.h"
#include "surfaces/PocketChip.h"
#include "surfaces/PocketGrid.h"
#include "surfaces/PocketViewRules.h"
#include "ui/Colors.h"
#include "ui_kit/Contrast.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;
using pocket::PocketItem;

class PocketViewTest : public pocket::PocketActionsFixture {
protected:
    ui::MemoryAppearance appearance{ui::ColorScheme::dark};
    SurfaceEnvironment surface{clock, clock, *preferences, appearance};
    island::MokuIslandModel model{*preferences};
    QStringList log;
    test::RecordingControls controls{log};

    PocketViewServices services() { return {surface, model, controls, *store, actions}; }
    PocketTileServices tileServices() { return {appearance, *store, actions, controls}; }

    // A view laid out at the popover's content size, shown offscreen.
    std::unique_ptr<MokuIslandPocketView> shownView(QSize size = {640, 340}) {
        auto view = std::make_unique<MokuIslandPocketView>(services());
        view->resize(size);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }
    PocketItem addNote(const QString& text, const QString& drawer = pocket::kInboxDrawerID) {
        EXPECT_EQ(store->add(text, drawer), 1);
        return store->orderedItems(drawer).first();
    }
    static MenuEntry entry(const QList<MenuEntry>& entries, const QString& text) {
        for (const MenuEntry& candidate : entries)
            if (candidate.text == text) return candidate;
        ADD_FAILURE() << "no entry " << text.toStdString();
        return {};
    }
};

PocketItem made(PocketItem::Kind kind, const QString& value) {
    return PocketItem::made(kind, value, QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
}

TEST(PocketViewRules, TheFilterFoldsTurkishCaseAndMarksOnTitleAndValue) {
    const QList<PocketItem> items{made(PocketItem::Kind::Text, QStringLiteral("Çekmece düzeni")),
                                  made(PocketItem::Kind::Url, QStringLiteral("https://örnek.com.tr/ışık")),
                                  made(PocketItem::Kind::Text, QStringLiteral("İstanbul notları"))};
    struct Case {
        QString query;
        QList<int> kept;
    };
    for (const Case& c : QList<Case>{{QString(), {0, 1, 2}},
                                     {QStringLiteral(" "), {0, 1, 2}},
                                     {QStringLiteral("cekmece"), {0}},
                                     {QStringLiteral("ÇEKMECE"), {0}},
                                     {QStringLiteral("isik"), {1}},
                                     {QStringLiteral("istanbul"), {2}},
                                     {QStringLiteral("ornek.com"), {1}},
                                     {QStringLiteral(" cekmece"), {0}},  // the space joining title and value
                                     {QStringLiteral("yok"), {}}}) {
        QList<int> kept;
        for (const PocketItem& item : filteredPocketItems(items, c.query)) kept << int(items.indexOf(item));
        EXPECT_EQ(kept, c.kept) << "query \"" << c.query.toStdString() << '"';
    }
}

TEST_F(PocketViewTest, TheDrawerNameFallsBackToTheInbox) {
    const auto id = store->createDrawer(QStringLiteral("Faturalar"));
    ASSERT_TRUE(id);
    EXPECT_EQ(pocketDrawerName(store->drawers(), *id), QStringLiteral("Faturalar"));
    EXPECT_EQ(pocketDrawerName(store->drawers(), QStringLiteral("gone")), QStringLiteral("Gelenler"));
}

TEST_F(PocketViewTest, TilesDrawTheirKindAndPin) {
    PocketItem note = made(PocketItem::Kind::Text, QStringLiteral("not"));
    PocketItem link = made(PocketItem::Kind::Url, QStringLiteral("https://example.com"));
    link.pinned = true;
    appearance.setScheme(ui::ColorScheme::light);
    for (const auto& [item, name] : {std::pair{note, QStringLiteral("pocket-tile-note")},
                                     std::pair{link, QStringLiteral("pocket-tile-link-pinned")}}) {
        IslandPocketTile tile(tileServices(), item);
        tile.resize(110, IslandPocketTile::minimumHeight);
        test::saveAtBothScales(tile, name, Qt::white);
        const QImage image = test::render(tile, 2, Qt::white);
        // The note's 40-pixel icon frame is tinted with the accent at 16 %; the link has none.
        const QColor corner = test::colourAt(image, QPointF((110 - 40) / 2.0 + 3, 8 + 20));
        QColor tint = ui::colors::accent();
        const QColor ink = ui::colors::ink(false, 0.06);
        const auto over = [](double top, double alpha, double under) { return int(top * alpha + under * (1 - alpha)); };
        const int base = over(0, ink.alphaF(), 255);
        const QColor tinted(over(tint.red(), 0.16, base), over(tint.green(), 0.16, base),
                            over(tint.blue(), 0.16, base));
        EXPECT_EQ(test::near(corner, tinted, 6), item.kind == PocketItem::Kind::Text) << name.toStdString();
        // The pin in accent text at the top left only when pinned.
        bool pinPixel = false;
        for (int y = 7; y < 18; ++y)
            for (int x = 7; x < 18; ++x)
                pinPixel |= test::near(test::colourAt(image, QPointF(x, y)), ui::colors::accentText(false), 40);
        EXPECT_EQ(pinPixel, item.isPinned()) << name.toStdString();
    }
}

TEST_F(PocketViewTest, AnEmptyDrawerTakesTheSchemeChosenWhileItIsShown) {
    auto view = shownView();
    QLabel* title = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Bu çekmece boş")) title = label;
    ASSERT_NE(title, nullptr);
    for (const ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
        appearance.setScheme(scheme);
        const bool dark = scheme == ui::ColorScheme::dark;
        EXPECT_TRUE(title->styleSheet().contains(ui::colors::ink(dark).name(QColor::HexArgb))) << dark;
    }
}

TEST_F(PocketViewTest, AShownTileIsRepaintedWhenTheSchemeIsChosen) {
    IslandPocketTile tile(tileServices(), made(PocketItem::Kind::Text, QStringLiteral("not")));
    tile.resize(110, IslandPocketTile::minimumHeight);
    tile.setAttribute(Qt::WA_DontShowOnScreen);
    tile.show();
    QCoreApplication::processEvents();
    tavlo::test::PaintCounter paints(tile);
    appearance.setScheme(appearance.dark() ? ui::ColorScheme::light : ui::ColorScheme::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(tile.rect()); }, 20'000));
}

TEST_F(PocketViewTest, TooltipsCutNotesAtThreeHundredCharactersAsReadersCountThem) {
    const QString flag = QStringLiteral("🇹🇷");
    QString longNote;
    for (int i = 0; i < 301; ++i) longNote += flag;
    const QString tip = IslandPocketTile::tooltip(made(PocketItem::Kind::Text, longNote));
    EXPECT_EQ(tip.size(), 300 * flag.size()) << "a flag is one character, never split";
    const QString path = QStringLiteral("/home/user/") + QString(400, QLatin1Char('a')) + QStringLiteral(".txt");
    EXPECT_EQ(IslandPocketTile::tooltip(made(PocketItem::Kind::File, path)), path);
}

TEST_F(PocketViewTest, TheTileMenuPinsCopiesAndRemoves) {
    const PocketItem item = addNote(QStringLiteral("not bir"));
    ASSERT_FALSE(item.pinned.has_value());
    {
        IslandPocketTile tile(tileServices(), item);
        QStringList texts;
        for (const MenuEntry& e : tile.menuEntries()) texts << e.text;
        EXPECT_EQ(texts, (QStringList{"Aç", "Kopyala", "Sabitle", "", "Çekmeceden sil"}));
        entry(tile.menuEntries(), QStringLiteral("Sabitle")).run();
    }
    PocketItem pinned = store->orderedItems(pocket::kInboxDrawerID).first();
    EXPECT_TRUE(pinned.isPinned());
    {
        IslandPocketTile tile(tileServices(), pinned);
        entry(tile.menuEntries(), QStringLiteral("Sabitlemeyi kaldır")).run();
        EXPECT_FALSE(store->orderedItems(pocket::kInboxDrawerID).first().isPinned());
        entry(tile.menuEntries(), QStringLiteral("Kopyala")).run();
        EXPECT_EQ(clipboard.content().text, QStringLiteral("not bir"));
        EXPECT_EQ(log, QStringList{"toast Kopyalandı"});
        entry(tile.menuEntries(), QStringLiteral("Çekmeceden sil")).run();
        EXPECT_TRUE(store->orderedItems(pocket::kInboxDrawerID).isEmpty());
    }
}

TEST_F(PocketViewTest, AClickOpensTheItemAndADragCarriesIt) {
    const PocketItem item = addNote(QStringLiteral("kopyalanacak"));
    IslandPocketTile tile(tileServices(), item);
    tile.resize(110, IslandPocketTile::minimumHeight);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(clipboard.content().text, QStringLiteral("kopyalanacak")) << "a note opens by being copied";
    const auto data = pocket::dragMimeData(item);
    EXPECT_EQ(pocket::draggedItemID(*data), item.id);
}

TEST_F(PocketViewTest, TheSearchFiltersTheGridAndItsClearButtonShowsAllAgain) {
    addNote(QStringLiteral("Çekmece planı"));
    addNote(QStringLiteral("alışveriş"));
    auto view = shownView();
    IslandSearchField* search = view->searchField();
    EXPECT_FALSE(search->clearButton()->isVisible());
    search->setText(QStringLiteral("cekmece"));
    EXPECT_TRUE(search->clearButton()->isVisible());
    EXPECT_EQ(view->items().size(), 1);
    EXPECT_EQ(view->chips().first()->count(), 2) << "chip counts ignore the search";
    search->setText(QStringLiteral("zzz"));
    EXPECT_EQ(view->emptyTitle(), QStringLiteral("Sonuç yok"));
    test::saveAtBothScales(*view, QStringLiteral("pocket-view-no-results"), test::islandBackground);
    search->clearButton()->click();
    EXPECT_EQ(search->text(), QString());
    EXPECT_FALSE(search->clearButton()->isVisible());
    EXPECT_EQ(view->items().size(), 2);
    EXPECT_EQ(view->emptyTitle(), QString());
}

TEST_F(PocketViewTest, ChipsSelectAndRememberTheDrawerAndTheViewChecksTheSelectionWhenShown) {
    const auto bills = store->createDrawer(QStringLiteral("Faturalar"));
    ASSERT_TRUE(bills);
    model.setPocketDrawerID(QStringLiteral("gone"));
    auto view = shownView();
    EXPECT_EQ(model.pocketDrawerID(), pocket::kInboxDrawerID) << "a missing drawer's selection returns to the inbox";
    EXPECT_EQ(view->emptyTitle(), QStringLiteral("Bu çekmece boş"));
    test::saveAtBothScales(*view, QStringLiteral("pocket-view-empty"), test::islandBackground);
    ASSERT_EQ(view->chips().size(), 2);
    view->chips().at(1)->click();
    EXPECT_EQ(model.pocketDrawerID(), *bills);
    EXPECT_EQ(store->selectedFolder(), *bills);
    EXPECT_TRUE(model.pocketChipFrames().contains(*bills)) << "the shown chips' frames are kept for drag hit tests";
    view.reset();
    EXPECT_TRUE(model.pocketChipFrames().isEmpty());
    auto again = shownView();
    EXPECT_EQ(model.pocketDrawerID(), *bills) << "the selection lives in the model";
}

TEST_F(PocketViewTest, TheTargetedChipGrowsInTheAccentAndTheSelectedOneNever) {
    const auto bills = store->createDrawer(QStringLiteral("Faturalar"));
    appearance.setReduceMotion(true);
    auto view = shownView();
    PocketChip* inbox = view->chips().at(0);
    PocketChip* target = view->chips().at(1);
    model.setPocketDropTarget(pocket::kInboxDrawerID);
    EXPECT_DOUBLE_EQ(inbox->scale(), 1) << "the selected chip";
    model.setPocketDropTarget(*bills);
    EXPECT_DOUBLE_EQ(target->scale(), 1.08);
    test::saveAtBothScales(*target, QStringLiteral("pocket-chip-targeted"), test::islandBackground);
    const QImage image = test::render(*target, 2, test::islandBackground);
    // At 1.08 the capsule reaches past its natural left edge: the accent shows there, and not
    // on the selected chip, which keeps its natural size.
    const auto outsideNaturalEdge = [](PocketChip* chip) {
        const double natural = chip->width() / 1.08;
        return QPointF((chip->width() - natural) / 2 - 1.5, chip->height() / 2.0);
    };
    EXPECT_TRUE(test::near(test::colourAt(image, outsideNaturalEdge(target)), ui::colors::accent()));
    const QImage selected = test::render(*inbox, 2, test::islandBackground);
    EXPECT_TRUE(test::near(test::colourAt(selected, outsideNaturalEdge(inbox)), test::islandBackground));

    appearance.setReduceMotion(false);
    model.setPocketDropTarget(std::nullopt);
    EXPECT_DOUBLE_EQ(target->scale(), 1.08) << "the spring moves on the clock";
    clock.advance(1s);
    EXPECT_DOUBLE_EQ(target->scale(), 1);
}

TEST_F(PocketViewTest, DrawerNamesAreRefusedOrCreated) {
    store->createDrawer(QStringLiteral("Faturalar"));
    auto view = shownView();
    struct Case {
        QString name;
        bool created;
    };
    for (const Case& c : QList<Case>{{QString(61, QLatin1Char('a')), false},
                                     {QStringLiteral("FATURALAR"), false},
                                     {QString(60, QLatin1Char('b')), true}}) {
        log.clear();
        view->startComposing(MokuIslandPocketView::Composer::drawer);
        view->entry()->setText(c.name);
        QTest::keyClick(view->entry(), Qt::Key_Return);
        if (c.created) {
            EXPECT_FALSE(view->composing());
            EXPECT_EQ(pocketDrawerName(store->drawers(), model.pocketDrawerID()), c.name);
            EXPECT_EQ(log, QStringList{"toast " + c.name + " çekmecesi oluşturuldu"});
        } else {
            EXPECT_EQ(view->composing(), MokuIslandPocketView::Composer::drawer) << c.name.toStdString();
            EXPECT_EQ(view->entry()->text(), c.name) << "the typed name stays";
            EXPECT_EQ(log, QStringList{"toast Benzersiz, en fazla 60 karakterlik bir ad ver"});
            EXPECT_EQ(view->composerError(), QStringLiteral("Benzersiz, en fazla 60 karakterlik bir ad ver"));
        }
    }
}

// The composer's refusal is written on the island's panel, light or dark, and follows a change of scheme.
TEST_F(PocketViewTest, AComposerRefusalReadsOnTheIslandInEitherScheme) {
    auto view = shownView();
    view->startComposing(MokuIslandPocketView::Composer::drawer);
    view->entry()->setText(QString(61, QLatin1Char('a')));
    QTest::keyClick(view->entry(), Qt::Key_Return);
    QLabel* refusal = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (!view->composerError().isEmpty() && label->text() == view->composerError()) refusal = label;
    ASSERT_NE(refusal, nullptr);
    for (const ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark, ui::ColorScheme::light}) {
        appearance.setScheme(scheme);
        QCoreApplication::processEvents();
        const QColor text = refusal->palette().color(QPalette::WindowText);
        const QColor island = ui::colors::islandBackground(scheme == ui::ColorScheme::dark);
        EXPECT_GE(ui::kit::test::contrastRatio(text, island), 4.5)
            << text.name().toStdString() << " on " << island.name().toStdString();
    }
}

TEST_F(PocketViewTest, TheComposerIgnoresBlankTextAndIsReplacedByTheOtherKind) {
    auto view = shownView();
    view->startComposing(MokuIslandPocketView::Composer::text);
    view->entry()->setText(QStringLiteral(" \n\t "));
    EXPECT_FALSE(view->confirmButton()->isEnabled());
    QTest::keyClick(view->entry(), Qt::Key_Return);
    EXPECT_EQ(view->composing(), MokuIslandPocketView::Composer::text);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(store->items().isEmpty());

    entry(view->addMenuEntries(), QStringLiteral("Yeni çekmece")).run();
    EXPECT_EQ(view->composing(), MokuIslandPocketView::Composer::drawer);
    EXPECT_EQ(view->entry()->text(), QString());
    EXPECT_EQ(view->confirmButton()->text(), QStringLiteral("Oluştur"));
    QTest::keyClick(view->entry(), Qt::Key_Escape);
    EXPECT_FALSE(view->composing());
}

TEST_F(PocketViewTest, TheAddMenuNamesTheDrawerAndAsksTheIslandToChoose) {
    auto view = shownView();
    const QList<MenuEntry> entries = view->addMenuEntries();
    QStringList texts;
    for (const MenuEntry& e : entries) texts << e.text;
    EXPECT_EQ(texts, (QStringList{"Gelenler çekmecesine ekle", "Dosya veya klasör…", "Uygulama…", "Bağlantı veya not",
                                  "", "Yeni çekmece"}));
    entry(entries, QStringLiteral("Dosya veya klasör…")).run();
    entry(entries, QStringLiteral("Uygulama…")).run();
    EXPECT_EQ(log, (QStringList{"choose files inbox", "choose applications inbox"}));
    entry(entries, QStringLiteral("Bağlantı veya not")).run();
    view->entry()->setText(QStringLiteral("  bir not  "));
    view->confirmButton()->click();
    EXPECT_EQ(log.last(), QStringLiteral("toast Gelenler çekmecesine eklendi"));
    EXPECT_EQ(store->items().first().value, QStringLiteral("bir not"));
    EXPECT_FALSE(view->composing());
}

// Adding nothing means the note was not kept; it must not be thrown away with the composer.
TEST_F(PocketViewTest, ANoteTheStoreDidNotTakeStaysInTheComposerWithTheReason) {
    const auto gone = store->createDrawer(QStringLiteral("Geçici"));
    auto view = shownView();
    model.setPocketDrawerID(*gone);
    store->deleteDrawer(*gone);
    view->startComposing(MokuIslandPocketView::Composer::text);
    view->entry()->setText(QStringLiteral("uzun bir not"));
    view->confirmButton()->click();
    EXPECT_EQ(view->composing(), MokuIslandPocketView::Composer::text);
    EXPECT_EQ(view->entry()->text(), QStringLiteral("uzun bir not"));
    EXPECT_EQ(view->composerError(), QStringLiteral("Bu klasör artık yok. Başka bir klasör seç."));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PocketViewTest, TheGridBuildsOnlyTheTilesInView) {
    for (int i = 0; i < 200; ++i) addNote(QStringLiteral("not %1").arg(i));
    auto view = shownView({640, 340});
    test::saveAtBothScales(*view, QStringLiteral("pocket-view-full"), test::islandBackground);
    {
        // The grid and the chip row lie on the island, with no background of their own.
        const QImage image = test::render(*view, 1, test::islandBackground);
        const QRect first = view->grid()->tiles().first()->geometry();
        const QPoint gap = view->grid()->mapTo(view.get(), QPoint(first.right() + 5, first.center().y()));
        EXPECT_TRUE(test::near(test::colourAt(image, gap), test::islandBackground));
        EXPECT_TRUE(test::near(test::colourAt(image, QPointF(view->chips().first()->geometry().right() + 20, 3)),
                               test::islandBackground));
    }
    const int built = int(view->grid()->tiles().size());
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 40);
    QScrollArea* scroll = nullptr;
    for (auto* area : view->findChildren<QScrollArea*>())
        if (area->widget() == view->grid()) scroll = area;
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QList<IslandPocketTile*> tiles = view->grid()->tiles();
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_EQ(tiles.last()->item().id, view->items().last().id);
    EXPECT_LT(tiles.size(), 40);
}

TEST(PocketGridMetrics, ColumnsAreNinetySixToOneHundredTwentyWide) {
    struct Case {
        double width;
        int columns;
        double column;
    };
    for (const Case& c : QList<Case>{{96, 1, 96}, {200, 1, 120}, {202, 2, 96}, {640, 6, 98.0 + 1.0 / 3}}) {
        const auto m = PocketGrid::metrics(c.width);
        EXPECT_EQ(m.columns, c.columns) << c.width;
        EXPECT_NEAR(m.columnWidth, c.column, 0.01) << c.width;
    }
}

}  // namespace
}  // namespace tavlo::surfaces
