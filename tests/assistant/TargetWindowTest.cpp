#include "DesktopToolsFixture.h"

#include <QBuffer>
#include <QImageReader>

namespace tavlo::test {
namespace {

using assistant::tools::TargetWindow;
using assistant::tools::windowTitle;

TEST_F(DesktopToolsTest, ChoosesTheActiveWindowElseTheLargestAmongUsableOnes) {
    auto faded = window(1, kEditorPid, QRect(0, 0, 900, 900));
    faded.opacity = 0.05;
    auto barelyVisible = window(2, kEditorPid, QRect(0, 0, 300, 300));
    barelyVisible.opacity = 0.06;
    auto panel = window(3, kEditorPid, QRect(0, 0, 800, 800));
    panel.layer = 3;
    desktop.windows = {window(4, kEditorPid, QRect(0, 0, 119, 500)),
                       window(5, kEditorPid, QRect(0, 0, 500, 79)),
                       faded,
                       panel,
                       barelyVisible,
                       window(6, kEditorPid, QRect(10, 10, 200, 200)),
                       window(7, 999, QRect(0, 0, 1000, 1000))};
    EXPECT_EQ(target.window(kEditorPid)->number, 2u);
    EXPECT_FALSE(target.window(std::nullopt));
    EXPECT_FALSE(target.window(555));

    // The active window wins over a larger one; two equal largest give the front one.
    desktop.active = 6;
    EXPECT_EQ(target.window(kEditorPid)->number, 6u);
    desktop.active = 0;
    desktop.windows = {window(8, kEditorPid, QRect(0, 0, 300, 200)), window(9, kEditorPid, QRect(5, 5, 200, 300))};
    EXPECT_EQ(target.window(kEditorPid)->number, 8u);
}

TEST_F(DesktopToolsTest, TitlesNameTheApplicationAndAShortenedWindowTitle) {
    const QString hundred(100, QLatin1Char('x'));
    const struct {
        QString application;
        QString title;
        QString expected;
    } cases[] = {
        {QStringLiteral("Editor"), QStringLiteral("  notes.txt \n"), QStringLiteral("Editor — notes.txt")},
        {QStringLiteral("Editor"), QStringLiteral(" Editor "), QStringLiteral("Editor")},
        {QStringLiteral("Editor"), QString(), QStringLiteral("Editor")},
        {QStringLiteral("Editor"), hundred, QStringLiteral("Editor — ") + hundred.left(80)},
        {QString(), QStringLiteral("Belge"), QStringLiteral("Pencere — Belge")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowTitle(window(1, 1, QRect(0, 0, 200, 200), c.title, c.application)), c.expected);
    }
}

TEST_F(DesktopToolsTest, WithoutAWindowOfItsOwnTheTargetMovesToTheFrontApplication) {
    auto dock = window(1, 300, QRect(0, 0, 1280, 40));
    dock.layer = 20;
    desktop.windows = {window(2, kOwnPid, QRect(0, 0, 500, 500)), dock, window(3, 400, QRect(0, 0, 100, 100)),
                       window(4, kEditorPid, QRect(0, 0, 500, 400)), window(5, 500, QRect(0, 0, 800, 800))};
    target.setTargetPID(400);  // only a window smaller than 120 × 80
    const auto chosen = target.targetWindow();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->number, 4u);
    EXPECT_EQ(target.targetPID(), kEditorPid);

    desktop.windows = {window(2, kOwnPid, QRect(0, 0, 500, 500))};
    EXPECT_FALSE(target.targetWindow());
}

TEST_F(DesktopToolsTest, FollowsTheActiveWindowOfOtherApplicationsOnly) {
    auto dock = window(3, 300, QRect(0, 0, 1280, 40));
    dock.layer = 20;
    desktop.windows = {window(1, kEditorPid, QRect(0, 0, 500, 400)), window(2, kOwnPid, QRect(0, 0, 400, 300)), dock};
    target.follow();
    EXPECT_FALSE(target.targetPID());
    activeWindows.activate(1);
    EXPECT_EQ(target.targetPID(), kEditorPid);
    for (const quint32 other : {2u, 3u, 0u}) {
        activeWindows.activate(other);
        EXPECT_EQ(target.targetPID(), kEditorPid);
    }
}

TEST_F(DesktopToolsTest, CaptureSendsAJpegAndRemembersWhatItShowed) {
    showEditor(QSize(2560, 1600));
    const auto result = run(target.capture());
    EXPECT_EQ(result.pixelSize, QSize(1280, 800));
    EXPECT_EQ(result.image.name, QStringLiteral("Editor — notes.txt · Ekran"));
    EXPECT_EQ(result.image.mime, QStringLiteral("image/jpeg"));
    const QImage sent = QImage::fromData(QByteArray::fromBase64(result.image.data.toLatin1()), "JPEG");
    EXPECT_EQ(sent.size(), QSize(1280, 800));
    ASSERT_TRUE(target.captured());
    EXPECT_EQ(target.captured()->windowID, kEditorWindow);
    EXPECT_EQ(target.captured()->pid, kEditorPid);
    EXPECT_EQ(target.captured()->bounds, QRect(100, 50, 640, 400));
    EXPECT_EQ(target.captured()->imageSize, QSize(1280, 800));
    // The glow runs on the screen of the window until its conversation limit.
    EXPECT_TRUE(glow.isActive());
    EXPECT_EQ(glow.panel()->geometry(), QRect(0, 0, 1280, 1024));
}

TEST_F(DesktopToolsTest, CaptureNamesWithTheFirst180CharactersOfTheTitle) {
    showEditor();
    desktop.windows[0].applicationClass = QString(190, QLatin1Char('a'));
    desktop.windows[0].title = QString();
    EXPECT_EQ(run(target.capture()).image.name, QString(180, QLatin1Char('a')) + QStringLiteral(" · Ekran"));
}

TEST_F(DesktopToolsTest, CaptureRefusesInOrderAndAFailureAfterTheGlowStartedEndsIt) {
    showEditor();
    screenEnabled = false;
    EXPECT_EQ(failureOf(target.capture()),
              QStringLiteral("Ekran yardımı kapalı. Gizlilik ve İzinler’den açabilirsin."));
    screenEnabled = true;
    desktop.windows.clear();
    EXPECT_EQ(failureOf(target.capture()),
              QStringLiteral("Okunacak pencere bulunamadı. Önce ilgili uygulamaya, sonra Zibo’ya dön."));
    EXPECT_FALSE(glow.isActive());

    showEditor();
    run(target.capture());
    const auto before = target.captured();
    // The window closes between the list and the picture.
    capture.setImage(kEditorWindow, QImage());
    EXPECT_EQ(failureOf(target.capture()), QStringLiteral("Pencere artık görünür değil."));
    EXPECT_FALSE(glow.isActive());
    EXPECT_EQ(target.captured()->bounds, before->bounds);
    EXPECT_EQ(target.captured()->imageSize, before->imageSize);
}

}  // namespace
}  // namespace tavlo::test
