#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>

#include "PocketActionsFixture.h"
#include "platform/linux/FileThumbnails.h"
#include "platform/memory/MemoryFilePreviewer.h"
#include "pocket/PocketFilePreview.h"
#include "pocket/FilePreviewWindow.h"
#include "support/Screenshots.h"

namespace tavlo::pocket {
namespace {

class PocketFilePreviewTest : public PocketActionsFixture {
protected:
    platform::MemoryFilePreviewer previewer;
    PocketFilePreview preview{actions, {previewer, thumbnails}};

    // A one-page report with a heading and a few lines, as a user would keep it.
    QString report() {
        const QString path = environment.path() + QStringLiteral("/outside/Çeyrek raporu.pdf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 595, 90), QColor(40, 90, 160));
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
        painter.drawText(QRect(30, 20, 540, 60), Qt::AlignVCenter, QStringLiteral("Çeyrek raporu"));
        painter.setPen(Qt::darkGray);
        for (int line = 0; line < 18; ++line)
            painter.fillRect(QRect(30, 130 + line * 30, 480 - (line % 4) * 60, 10), Qt::lightGray);
        return path;
    }
};

TEST_F(PocketFilePreviewTest, DesktopPreviewerShowsTheFileWhenOneAnswers) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    preview.show(fileItem(path));
    EXPECT_EQ(previewer.previewed, QStringList{path});
    EXPECT_EQ(preview.url(), QUrl::fromLocalFile(path));
    EXPECT_EQ(preview.window(), nullptr);
}

TEST_F(PocketFilePreviewTest, ItemsThatAreNotFilesHereKeepTheLastFile) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    preview.show(fileItem(path));
    PocketItem elsewhere = fileItem(outside(QStringLiteral("başka.pdf")));
    elsewhere.fileDeviceID = QStringLiteral("BASKA-MAKINE");
    preview.show(elsewhere);
    preview.show(PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://a.example"), clock.now()));
    EXPECT_EQ(previewer.previewed, QStringList{path});
    EXPECT_EQ(preview.url(), QUrl::fromLocalFile(path));
}

TEST_F(PocketFilePreviewTest, WithoutAPreviewerOurOwnWindowShowsTheFile) {
    previewer.available = false;
    const QString path = report();
    workspace.fileIcons.insert(path, QIcon::fromTheme(QStringLiteral("application-pdf")));
    const PocketItem item = fileItem(path);

    preview.show(item);

    views::FilePreviewWindow* window = preview.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->path(), path);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Çeyrek raporu.pdf")));
    ASSERT_EQ(thumbnails.pending.size(), 2) << "the icon's thumbnail and the window's larger picture";
    const auto larger = thumbnails.pending.at(1);
    EXPECT_EQ(larger.pixels, QSize(views::FilePreviewWindow::kPictureSide, views::FilePreviewWindow::kPictureSide));
    thumbnails.pending.removeFirst();
    thumbnails.answerNext(platform::FileThumbnails::draw(larger.path, larger.pixels));

    const auto labels = window->findChildren<QLabel*>();
    const auto picture = std::find_if(labels.cbegin(), labels.cend(), [](QLabel* label) {
        return label->pixmap().height() == views::FilePreviewWindow::kPictureSide;
    });
    EXPECT_NE(picture, labels.cend()) << "the page fills the picture area";
    EXPECT_TRUE(
        std::any_of(labels.cbegin(), labels.cend(), [](QLabel* label) { return label->text().contains(u'·'); }));
    EXPECT_TRUE(test::saveScreenshot(*window, QStringLiteral("pocket-file-preview")));

    // "Aç" opens the file as activating the item does.
    const auto buttons = window->findChildren<QPushButton*>();
    const auto open = std::find_if(buttons.cbegin(), buttons.cend(),
                                   [](QPushButton* button) { return button->text() == QStringLiteral("Aç"); });
    ASSERT_NE(open, buttons.cend());
    (*open)->click();
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
}

}  // namespace
}  // namespace tavlo::pocket
