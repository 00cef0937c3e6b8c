#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "island/MokuShelf.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketFixture.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/MokuIslandShelfView.h"
#include "surfaces/ShelfCommands.h"
#include "surfaces/ShelfTile.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;

class ShelfViewTest : public pocket::PocketFixture {
protected:
    test::FakeAppearance appearance;
    QStringList log;
    test::RecordingControls controls{log};
    std::unique_ptr<pocket::PocketStore> drawers = makeStore(false);
    island::MokuShelf shelf{*preferences, *drawers};
    platform::MemoryWorkspace workspace;
    platform::MemoryClipboard pasteboard;
    ShelfCommands commands{shelf, controls, workspace, pasteboard};

    QUrl file(const QString& name, const QByteArray& content = "x") {
        return QUrl::fromLocalFile(pocket::writeFile(environment.path() + QStringLiteral("/outside/") + name, content));
    }
    QUrl image(const QString& name, const char* format) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = environment.path() + QStringLiteral("/outside/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(picture.save(path, format));
        return QUrl::fromLocalFile(path);
    }
    // Runs the main loop until the shelf's work has told the user something.
    void waitForToast() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty() && log.last().startsWith("toast "); }, 20000));
    }
    static QStringList names(const island::MokuShelf& shelf) {
        QStringList result;
        for (const island::MokuShelfItem& item : shelf.items()) result << item.name();
        return result;
    }
};

TEST_F(ShelfViewTest, ZippingTwoFilesPutsTheArchiveFirstWithItsToast) {
    shelf.add({file("b.txt", "bee"), file("a.txt", "ay")});
    commands.zipAll();
    waitForToast();
    EXPECT_EQ(log, QStringList{"toast Arşiv.zip hazır"});
    EXPECT_EQ(names(shelf), (QStringList{"Arşiv.zip", "b.txt", "a.txt"}));

    log.clear();
    commands.zip(shelf.items().at(2));
    waitForToast();
    EXPECT_EQ(log, QStringList{"toast a.zip hazır"}) << "one file's archive is named after it";
    EXPECT_EQ(shelf.items().first().name(), QStringLiteral("a.zip"));
}

TEST_F(ShelfViewTest, SavingToTheDrawerToasts) {
    shelf.add({file("1.txt"), file("2.txt"), file("3.txt")});
    commands.saveAllToPocket();
    EXPECT_EQ(log.last(), QStringLiteral("toast 3 öğe Çekmece’ye kaydedildi"));
    commands.saveAllToPocket();
    EXPECT_EQ(log.last(), QStringLiteral("toast Zaten Çekmece’de"));
    commands.saveToPocket(shelf.items().first());
    EXPECT_EQ(log.last(), QStringLiteral("toast Zaten Çekmece’de"));
    shelf.add({file("4.txt")});
    commands.saveToPocket(shelf.items().first());
    EXPECT_EQ(log.last(), QStringLiteral("toast Çekmece’ye kaydedildi"));
}

TEST_F(ShelfViewTest, ImageActionsOnlyForImagesAnInstalledReaderReads) {
    struct Case {
        const char* what;
        QUrl url;
        bool image;
    };
    const QList<Case> cases = {
        {"a PNG", image("p.png", "PNG"), true},
        {"a JPEG", image("j.jpg", "JPEG"), true},
        {"a text file", file("t.txt", "metin"), false},
        {"a picture no installed reader reads", file("x.heic", "not really an image"), false},
        {"a PNG name over bytes no reader reads", file("broken.png", "not a png"), false},
    };
    const QStringList imageEntries = {"PNG’ye dönüştür", "JPEG’e dönüştür", "Görseldeki metni kopyala"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfTile tile(appearance, commands, {c.url});
        const QStringList entries = tile.menuEntries();
        for (const QString& entry : imageEntries) EXPECT_EQ(entries.contains(entry), c.image) << entry.toStdString();
        EXPECT_EQ(tile.hoverActions().contains("Görseldeki metni kopyala"), c.image);
        EXPECT_EQ(entries.first(), QStringLiteral("Aç"));
        EXPECT_EQ(entries.at(1), QStringLiteral("Dosya yöneticisinde göster"));
        EXPECT_EQ(entries.last(), QStringLiteral("Raftan kaldır"));
    }
}

TEST_F(ShelfViewTest, ConvertingAnImageAddsItAndAFailureLeavesTheShelf) {
    const QUrl png = image("resim.png", "PNG");
    shelf.add({png});
    commands.convert(shelf.items().first(), island::MokuShelfActions::ImageType::jpeg);
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast resim.jpg hazır"));
    EXPECT_EQ(names(shelf), (QStringList{"resim.jpg", "resim.png"}));

    log.clear();
    const QUrl broken = file("bozuk.png", "not a png");
    shelf.add({broken});
    commands.convert(shelf.items().first(), island::MokuShelfActions::ImageType::png);
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast Görsel dönüştürülemedi"));
    EXPECT_EQ(names(shelf).size(), 3);
}

TEST_F(ShelfViewTest, TextRecognitionWithoutTextLeavesThePasteboard) {
    pasteboard.copy(QStringLiteral("önceki"));
    shelf.add({image("bos.png", "PNG")});
    commands.recognizeText(shelf.items().first());
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast Görselde metin bulunamadı"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("önceki"));
}

TEST_F(ShelfViewTest, OpenRevealShareAndDragOut) {
    const QUrl url = file("belge.txt");
    shelf.add({url});
    const island::MokuShelfItem item = shelf.items().first();
    commands.open(item);
    commands.reveal(item);
    commands.share(item);
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{url});
    EXPECT_EQ(workspace.revealed, (QList<QList<QUrl>>{{url}, {url}})) << "sharing shows the file in the file manager";
    std::unique_ptr<QMimeData> data(ShelfTile::dragData(item));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), QList<QUrl>{url});
    commands.remove(item);
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_TRUE(QFile::exists(url.toLocalFile())) << "removing from the shelf keeps the file";
}

TEST_F(ShelfViewTest, EmptyAndFullPictures) {
    MokuIslandShelfView view(appearance, commands);
    view.resize(660, 170);
    view.show();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyShelf")), nullptr);
    EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("zipAll")), nullptr) << "no action bar";
    const QImage empty = test::render(view, 2);
    // The dashed border: accent dashes at 40 % along the top edge, with gaps.
    int dashed = 0;
    for (int x = 40; x < 200; ++x) dashed += test::colourAt(empty, {x / 2.0, 0.65}).alpha() > 0;
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 150);
    test::saveAtBothScales(view, QStringLiteral("shelf-empty"), test::islandBackground);

    shelf.add({file("Rapor.pdf"), image("ekran.png", "PNG"), file("notlar.txt")});
    QTest::qWait(0);
    auto* count = view.findChild<QLabel*>(QStringLiteral("shelfCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("3 öğe · dışarı sürükleyerek bırak"));
    test::saveAtBothScales(view, QStringLiteral("shelf-full"), test::islandBackground);

    view.findChild<QAbstractButton*>(QStringLiteral("clearShelf"))->click();
    QTest::qWait(0);
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_EQ(island::MokuShelf::storageKey.stored(*preferences), QStringList()) << "the stored list at once";
    EXPECT_TRUE(log.isEmpty()) << "clearing shows no toast";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyShelf")), nullptr);
}

}  // namespace
}  // namespace tavlo::surfaces
