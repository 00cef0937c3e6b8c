#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/linux/FileThumbnails.h"

namespace tavlo::platform {
namespace {

class FileThumbnailsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString picture(const QString& name, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // A one-page A4 PDF, red all over.
    QString pdf(const QString& name) {
        const QString path = folder.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.fillRect(QRect(QPoint(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()), Qt::red);
        return path;
    }

    QString plain(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(FileThumbnailsTest, PicturesAndPdfsFitTheSizeKeepingTheirShape) {
    const QSize box(192, 192);
    const auto wide = FileThumbnails::draw(picture(QStringLiteral("geniş.jpg"), {1600, 800}, "JPG"), box);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), QSize(192, 96));

    const auto small = FileThumbnails::draw(picture(QStringLiteral("küçük.png"), {40, 30}, "PNG"), box);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(40, 30)) << "small pictures are not blown up";

    const auto page = FileThumbnails::draw(pdf(QStringLiteral("rapor.pdf")), box);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->height(), 192);
    EXPECT_NEAR(page->width(), 136, 1) << "A4 keeps its proportions";
    const QColor middle = page->pixelColor(page->width() / 2, page->height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

TEST_F(FileThumbnailsTest, FilesWithoutAPictureGiveNothing) {
    for (const QString& path :
         {plain(QStringLiteral("not.txt"), "metin"), plain(QStringLiteral("bozuk.pdf"), "%PDF-1.4 kırık"),
          plain(QStringLiteral("bozuk.png"), "\x89PNG yarım"), folder.filePath("yok.png")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(FileThumbnails::draw(path, {192, 192}));
    }
}

TEST_F(FileThumbnailsTest, RequestAnswersOnTheMainThreadOnlyWhileItsContextLives) {
    FileThumbnails thumbnails(1);
    const QString path = picture(QStringLiteral("a.png"), {400, 400}, "PNG");
    std::optional<QImage> received;
    bool answered = false;
    QObject context;
    thumbnails.request(path, {96, 96}, &context, [&](std::optional<QImage> image) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        received = std::move(image);
        answered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->size(), QSize(96, 96));

    bool late = false;
    auto gone = std::make_unique<QObject>();
    thumbnails.request(path, {96, 96}, gone.get(), [&](std::optional<QImage>) { late = true; });
    gone.reset();
    // A second request on the one-thread pool finishes after the first, so its answer is the last to come.
    bool after = false;
    thumbnails.request(path, {96, 96}, &context, [&](std::optional<QImage>) { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 10000));
    EXPECT_FALSE(late);
}

}  // namespace
}  // namespace tavlo::platform
