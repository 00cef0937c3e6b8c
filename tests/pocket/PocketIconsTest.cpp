#include <QDir>
#include <QSignalSpy>
#include <QThread>

#include "PocketActionsFixture.h"
#include "ui/SymbolTable.h"

namespace tavlo::pocket {
namespace {

using Symbol = platform::Workspace::Symbol;

class PocketIconsTest : public PocketActionsFixture {
protected:
    void SetUp() override {
        workspace.symbolIcons.insert(Symbol::Link, filled(Qt::blue));
        workspace.symbolIcons.insert(Symbol::TextLines, filled(Qt::green));
        workspace.symbolIcons.insert(Symbol::Document, filled(Qt::gray));
    }

    QImage thumbnail(Qt::GlobalColor color) {
        QImage image(192, 140, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
};

TEST_F(PocketIconsTest, LinksTextsAndFilesElsewhereGetSymbols) {
    PocketItem elsewhere = fileItem(outside(QStringLiteral("a.pdf")));
    elsewhere.fileDeviceID = QStringLiteral("BASKA-MAKINE");
    const QList<std::pair<PocketItem, Symbol>> cases = {
        {PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://a.example"), clock.now()), Symbol::Link},
        {PocketItem::made(PocketItem::Kind::Text, QStringLiteral("not"), clock.now()), Symbol::TextLines},
        {elsewhere, Symbol::Document},
    };
    for (const auto& [item, symbol] : cases) {
        EXPECT_EQ(actions.icon(item).cacheKey(), workspace.symbolIcons[symbol].cacheKey());
    }
    EXPECT_TRUE(thumbnails.pending.isEmpty());
}

TEST_F(PocketIconsTest, TheDrawnSymbolFollowsTheKindAndAFilesType) {
    const QString folder = environment.path() + QStringLiteral("/outside/Proje");
    QDir().mkpath(folder);
    PocketItem elsewhere = fileItem(outside(QStringLiteral("b.pdf")));
    elsewhere.fileDeviceID = QStringLiteral("BASKA-MAKINE");
    const QList<std::pair<PocketItem, const char*>> cases = {
        {PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://a.example"), clock.now()), "link"},
        {PocketItem::made(PocketItem::Kind::Text, QStringLiteral("not"), clock.now()), "text.alignleft"},
        {fileItem(outside(QStringLiteral("plan.txt"))), "doc"},
        {fileItem(outside(QStringLiteral("rapor.pdf"))), "doc"},
        {fileItem(folder), "folder"},
        {fileItem(outside(QStringLiteral("şarkı.mp3"))), "music.note"},
        {fileItem(outside(QStringLiteral("arşiv.zip"))), "doc.zipper"},
        {fileItem(outside(QStringLiteral("editor.desktop"))), "app.badge"},
        {elsewhere, "doc"},
    };
    for (const auto& [item, symbol] : cases) {
        EXPECT_EQ(actions.symbol(item), QString::fromLatin1(symbol)) << item.value.toStdString();
        EXPECT_TRUE(ui::isKnownSymbol(actions.symbol(item)));
    }
}

TEST_F(PocketIconsTest, PdfShowsTheDesktopIconFirstAndItsThumbnailOnALaterCall) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    workspace.fileIcons.insert(path, filled(Qt::red));
    const PocketItem item = fileItem(path);
    QSignalSpy changed(&actions, &PocketActions::filePreviewsChanged);

    EXPECT_EQ(actions.icon(item).cacheKey(), workspace.fileIcons[path].cacheKey());
    EXPECT_EQ(actions.icon(item).cacheKey(), workspace.fileIcons[path].cacheKey());
    EXPECT_EQ(workspace.iconLookups, 1) << "redraws do not ask the desktop again";
    ASSERT_EQ(thumbnails.pending.size(), 1);
    EXPECT_EQ(thumbnails.pending.first().path, path);
    EXPECT_EQ(thumbnails.pending.first().pixels, QSize(192, 192));

    thumbnails.answerNext(thumbnail(Qt::yellow));
    EXPECT_EQ(changed.count(), 1);
    const QImage shown = actions.icon(item).pixmap(192, 140).toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::yellow));
    EXPECT_TRUE(thumbnails.pending.isEmpty());

    // The file changes on disk: a new version, a new request.
    writeFile(path, "daha uzun içerik");
    EXPECT_EQ(actions.icon(item).cacheKey(), workspace.fileIcons[path].cacheKey());
    EXPECT_EQ(thumbnails.pending.size(), 1);
    EXPECT_EQ(workspace.iconLookups, 2);
}

TEST_F(PocketIconsTest, FailedThumbnailKeepsTheDesktopIconAndIsNotAskedAgain) {
    const QString path = outside(QStringLiteral("bozuk.png"));
    workspace.fileIcons.insert(path, filled(Qt::red));
    const PocketItem item = fileItem(path);

    actions.icon(item);
    thumbnails.answerNext(std::nullopt);
    EXPECT_EQ(actions.icon(item).cacheKey(), workspace.fileIcons[path].cacheKey());
    EXPECT_EQ(actions.previews().previews().size(), 1);
    EXPECT_EQ(thumbnails.requestedPaths.size(), 1);
}

TEST_F(PocketIconsTest, FoldersApplicationsAndMissingFilesNeverGetThumbnails) {
    const QString folder = environment.path() + QStringLiteral("/outside/klasör");
    QDir().mkpath(folder);
    const QString entry = writeFile(environment.path() + QStringLiteral("/outside/notes.desktop"));
    for (const QString& path : {folder, entry, environment.path() + QStringLiteral("/yok.pdf")}) {
        actions.icon(fileItem(path));
    }
    EXPECT_TRUE(thumbnails.requestedPaths.isEmpty());
}

TEST_F(PocketIconsTest, OffTheMainThreadOnlyTheDesktopIconIsGiven) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    workspace.fileIcons.insert(path, filled(Qt::red));
    const PocketItem item = fileItem(path);
    qint64 key = 0;
    QThread* worker = QThread::create([&] { key = actions.icon(item).cacheKey(); });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(key, workspace.fileIcons[path].cacheKey());
    EXPECT_TRUE(thumbnails.requestedPaths.isEmpty());
}

TEST(PocketPreviewCache, KeyIsPathModificationTimeAndSize) {
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
    EXPECT_EQ(PocketPreviewCache::key(QStringLiteral("/a/b.pdf"), modified, 2048),
              QStringLiteral("/a/b.pdf:1700000000.25:2048"));
    EXPECT_EQ(PocketPreviewCache::key(QStringLiteral("/a/b.pdf"), {}, 0), QStringLiteral("/a/b.pdf:0:0"));
}

TEST(PocketPreviewCache, StaysWithinItsBounds) {
    PocketPreviewCache cache;
    for (int i = 0; i < PocketPreviewCache::kMaxPreviews; ++i) {
        const QString key = QString::number(i);
        EXPECT_TRUE(cache.request(key));
        EXPECT_FALSE(cache.request(key));
        cache.store(key, QIcon());
    }
    EXPECT_EQ(cache.previews().size(), 128);
    // The 129th preview empties the cache first.
    cache.request(QStringLiteral("yeni"));
    cache.store(QStringLiteral("yeni"), QIcon());
    EXPECT_EQ(cache.previews().size(), 1);
    EXPECT_EQ(cache.requested().size(), 129);

    // Beyond 256 remembered requests, only the cached keys stay remembered.
    for (int i = 0; i < 128; ++i) cache.request(QStringLiteral("bekleyen %1").arg(i));
    EXPECT_EQ(cache.requested().size(), 257);
    cache.request(QStringLiteral("son"));
    cache.store(QStringLiteral("son"), QIcon());
    EXPECT_EQ(cache.requested(), (QSet<QString>{QStringLiteral("yeni"), QStringLiteral("son")}));
    EXPECT_TRUE(cache.request(QStringLiteral("0")));
}

TEST(PocketPreviewCache, KeepsAtMost256DesktopIcons) {
    PocketPreviewCache cache;
    for (int i = 0; i < PocketPreviewCache::kMaxRequests; ++i) cache.storeDesktopIcon(QString::number(i), QIcon());
    EXPECT_NE(cache.desktopIcon(QStringLiteral("0")), nullptr);
    cache.storeDesktopIcon(QStringLiteral("yeni"), QIcon());
    EXPECT_EQ(cache.desktopIcon(QStringLiteral("0")), nullptr);
    EXPECT_NE(cache.desktopIcon(QStringLiteral("yeni")), nullptr);
}

}  // namespace
}  // namespace tavlo::pocket
