#include <gtest/gtest.h>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include "assistant/AssistantError.h"
#include "assistant/tools/ComputerTool.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11SyntheticPointer.h"
#include "platform/linux/X11WindowCapture.h"
#include "server/ServerError.h"
#include "support/AwaitTask.h"
#include "support/BackingStorePicture.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/RepaintRequests.h"
#include "support/ScreenshotFolder.h"
#include "support/XTestClient.h"

namespace tavlo::assistant::tools {
namespace {

const QColor kTargetColour(0x20, 0xa0, 0x60);
const QColor kOtherColour(0xc0, 0x30, 0x30);

QList<QRect> screenFrames() {
    QList<QRect> frames;
    for (QScreen* screen : QGuiApplication::screens()) frames.append(screen->geometry());
    return frames;
}

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The glow's colours are light violets, pinks and blues: much blue, little green.
bool glowing(const QColor& colour) {
    return colour.blue() > 200 && colour.green() < 200 && colour.red() > 120;
}

class DesktopToolsX11Test : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
        ASSERT_TRUE(pointer.available());
        ASSERT_TRUE(keyboardConnection);
    }
    void TearDown() override { glow.end(); }

    std::optional<QRect> boundsOf(quint32 window) const {
        for (const platform::DesktopWindow& listed : desktop.onScreenWindows()) {
            if (listed.id == window) return listed.bounds;
        }
        return std::nullopt;
    }

    platform::X11DesktopWindows desktop;
    platform::X11WindowCapture capture;
    platform::X11SyntheticPointer pointer;
    std::unique_ptr<platform::X11SyntheticKeyboard> keyboardConnection =
        platform::X11SyntheticKeyboard::connect(core::systemScheduler());
    ZiboKeyboard keyboard{*keyboardConnection};
    ZiboScreenAura glow{{core::systemClock(), core::systemScheduler(), desktop, platform::X11ClickThrough::shared(),
                         screenFrames, [] { return false; }, [] {}}};
    platform::X11ActiveWindowWatch activeWindows;
    TargetWindow target{
        {desktop, activeWindows, capture, glow, QCoreApplication::applicationPid(), [] { return true; }}};
    ComputerTool computer{{desktop, pointer, keyboard, target, core::systemScheduler(), [] { return true; },
                           [] { return true; }, [this] { return pointer.available(); }}};
};

// The target lies at the screen's top left, under the glow's band and half
// under another application's window: the picture shows only its own pixels.
TEST_F(DesktopToolsX11Test, CaptureOfAnOverlappedWindowUnderTheGlowHoldsOnlyTheTarget) {
    test::InputFixtureProcess targetWindow(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                           QStringLiteral("Hedef"), QRect(0, 0, 600, 450), kTargetColour);
    ASSERT_TRUE(targetWindow.waitUntilReady());
    ASSERT_TRUE(targetWindow.activate(desktop));
    test::InputFixtureProcess other(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Diğer"),
                                    QRect(300, 250, 500, 400), kOtherColour);
    ASSERT_TRUE(other.waitUntilReady());
    ASSERT_TRUE(other.activate(desktop));
    // The window manager places new windows itself; put them where the test needs them.
    targetWindow.move(QPoint(0, 0));
    other.move(QPoint(300, 250));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto placed = boundsOf(targetWindow.window());
            const auto above = boundsOf(other.window());
            return placed && above && placed->left() < ZiboAuraView::kBand && placed->intersects(*above);
        },
        5000));
    const QRect overlap = boundsOf(targetWindow.window())->intersected(*boundsOf(other.window()));
    glow.beginConversation(*boundsOf(targetWindow.window()));
    QTest::qWait(300);

    const QRect bounds = *boundsOf(targetWindow.window());
    // On screen the band covers the target's left edge.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(glowing(screen.pixelColor(bounds.left() + 2, bounds.top() + 300)));

    target.setTargetPID(targetWindow.processId());
    const AssistantTools::Capture result = test::await(target.capture());
    EXPECT_EQ(result.pixelSize, bounds.size());
    const QImage image = QImage::fromData(QByteArray::fromBase64(result.image.data.toLatin1()), "JPEG");
    ASSERT_EQ(image.size(), bounds.size());
    image.save(QDir(test::screenshotFolder()).filePath(QStringLiteral("capture-under-glow.png")));
    // Its left and bottom edges lie in the glow's band on screen, its lower right under the other window.
    const QPoint covered = overlap.center() - bounds.topLeft();
    for (const QPoint pixel : {QPoint(2, 300), QPoint(300, bounds.height() - 3), covered,
                               QPoint(bounds.width() - 10, bounds.height() - 10)}) {
        const QColor colour = image.pixelColor(pixel);
        EXPECT_TRUE(near(colour, kTargetColour)) << pixel.x() << "," << pixel.y() << " " << colour.name().toStdString();
        EXPECT_FALSE(glowing(colour));
    }
    ASSERT_TRUE(target.captured());
    EXPECT_EQ(target.captured()->windowID, targetWindow.window());
    EXPECT_EQ(target.captured()->pid, targetWindow.processId());
}

TEST_F(DesktopToolsX11Test, ExecuteClicksAtAScreenshotPixelAndRefusesOnceTheWindowMoved) {
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Düğme"),
                                      QRect(200, 150, 500, 360), kTargetColour);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(desktop));
    target.setTargetPID(fixture.processId());
    const AssistantTools::Capture shot = test::await(target.capture());
    const QRect bounds = target.captured()->bounds;
    // The button where the screenshot shows it.
    const QPoint pixel(fixture.button().x() * shot.pixelSize.width() / bounds.width(),
                       fixture.button().y() * shot.pixelSize.height() / bounds.height());
    ZiboComputerAction click;
    click.type = QStringLiteral("click");
    click.x = pixel.x();
    click.y = pixel.y();

    test::await(computer.execute({click}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 20000));

    fixture.move(QPoint(260, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boundsOf(fixture.window()) != bounds; }, 20000));
    try {
        test::await(computer.execute({click}));
        ADD_FAILURE() << "a moved window was clicked";
    } catch (const assistant::AssistantError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş."));
    }
    QTest::qWait(300);
    EXPECT_EQ(fixture.clicks(), 1);
}

TEST_F(DesktopToolsX11Test, TypedTextArrivesExactlyWithTheLineBreakAsShiftReturn) {
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Yazı"),
                                      QRect(200, 150, 500, 360), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(desktop));
    test::await(keyboard.typeInBackground(QStringLiteral("Işık ğüş 😀\nx")));
    const QString expected = QStringLiteral("Işık ğüş 😀") + QChar::LineSeparator + QStringLiteral("x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == expected; }, 20000)) << fixture.text().toStdString();
    EXPECT_EQ(fixture.returns(), QList<int>{int(Qt::ShiftModifier)});
}

// Without a compositor the glow is shaped to its band: the screen shows the
// window beneath through the middle and the coloured band along the edges.
TEST_F(DesktopToolsX11Test, GlowShowsTheDesktopThroughTheMiddleAndItsBandAtTheEdges) {
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Orta"),
                                      QRect(340, 312, 600, 400), kTargetColour);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(desktop));
    glow.beginConversation(*boundsOf(fixture.window()));
    QImage screen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return glowing(screen.pixelColor(4, 512));
        },
        5000));
    screen.save(QDir(test::screenshotFolder()).filePath(QStringLiteral("screen-glow.png")));
    const QRect frame = QGuiApplication::primaryScreen()->geometry();
    for (const QPoint edge : {QPoint(4, frame.height() / 2), QPoint(frame.width() - 5, frame.height() / 3),
                              QPoint(frame.width() / 2, 3), QPoint(frame.width() / 3, frame.height() - 4)}) {
        EXPECT_TRUE(glowing(screen.pixelColor(edge))) << edge.x() << "," << edge.y();
    }
    // The window beneath shows through unchanged, and so does the bare desktop.
    const QRect window = *boundsOf(fixture.window());
    EXPECT_TRUE(near(screen.pixelColor(window.center() + QPoint(0, 100)), kTargetColour, 2));
    // Away from the window and its frame, the bare desktop.
    const QRect framed = window.adjusted(-40, -40, 40, 40);
    for (const QPoint inside : {QPoint(frame.width() * 3 / 4, frame.height() / 2), QPoint(40, 40),
                                QPoint(frame.width() - 40, frame.height() - 40)}) {
        if (!framed.contains(inside)) {
            EXPECT_EQ(screen.pixelColor(inside), QColor(Qt::black)) << inside.x();
        }
    }
}

// Under a compositor the glow covers the whole screen, yet a click anywhere on
// it reaches the window below, also through the frame the window manager made.
TEST_F(DesktopToolsX11Test, UnderACompositorAClickThroughTheGlowReachesTheWindowBelow) {
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.composited(); }, 20000));
    const QRect frame = QGuiApplication::primaryScreen()->geometry();
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Alt"),
                                      frame, kTargetColour);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(desktop));
    glow.beginConversation(*boundsOf(fixture.window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return glow.panel() && glow.panel()->windowHandle()->isExposed(); }, 20000));
    ASSERT_EQ(glow.panel()->geometry(), frame);

    test::XTestClient client;
    const QPoint button = client.onScreen(fixture.window(), fixture.button());
    ASSERT_TRUE(glow.panel()->geometry().contains(button));
    client.moveTo(button.x(), button.y());
    QTest::qWait(100);
    client.press();
    client.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 20000));

    glow.end();
    compositor.terminate();
    compositor.waitForFinished();
}

// Under a compositor each frame of the turning glow goes straight into its window's picture, without a repaint of
// the window: the screen shows the picture's band over the window beneath, frame after frame.
TEST_F(DesktopToolsX11Test, UnderACompositorTheScreenShowsEachFrameOfTheGlowWithoutARepaint) {
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted());
    const auto stopCompositor = qScopeGuard([&] {
        glow.end();
        compositor.terminate();
        compositor.waitForFinished();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.composited(); }, 20000));
    const QRect frame = QGuiApplication::primaryScreen()->geometry();
    test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Alt"),
                                      frame, kTargetColour);
    ASSERT_TRUE(fixture.waitUntilReady());
    glow.beginConversation(std::nullopt);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return glow.panel()->windowHandle()->isExposed() && !glow.view()->fading(); }, 20000));
    QWidget& panel = *glow.panel();
    const double ratio = panel.devicePixelRatioF();
    // Where the sharp line runs, at full strength, so that it moves at every frame.
    const QPoint line(frame.width() / 2, 1);
    const auto pictured = [&] {
        const QRgb glowPixel = test::backingStorePicture(panel, QRect(line * ratio, QSize(1, 1))).pixel(0, 0);
        // Premultiplied, over the window beneath.
        const auto over = [&](int glowChannel, int beneath) {
            return glowChannel + beneath * (255 - qAlpha(glowPixel)) / 255;
        };
        return QColor(over(qRed(glowPixel), kTargetColour.red()), over(qGreen(glowPixel), kTargetColour.green()),
                      over(qBlue(glowPixel), kTargetColour.blue()));
    };
    const auto onScreen = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0, line.x(), line.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    test::RepaintRequests repaints(panel);
    QList<QColor> shown;
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QColor due = pictured();
                if (shown.contains(due) || !near(onScreen(), due, 2)) return false;
                shown.append(due);
                return true;
            },
            20000))
            << "the screen shows frame " << step << " of the picture";
    }
    EXPECT_EQ(repaints.count, 0) << "no frame repaints the glow's window";
    // The whole screen as the frames left it: the line along every edge, the window beneath in the middle.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(QDir(test::screenshotFolder())
                    .filePath(ratio > 1 ? QStringLiteral("screen-glow-composed-x11@2x.png")
                                        : QStringLiteral("screen-glow-composed-x11.png")));
    const auto at = [&](QPoint logical) { return screen.pixelColor(logical * ratio); };
    for (const QPoint edge : {QPoint(1, frame.height() / 2), QPoint(frame.width() - 2, frame.height() / 3),
                              QPoint(frame.width() / 3, frame.height() - 2), line}) {
        EXPECT_TRUE(glowing(at(edge))) << edge.x() << "," << edge.y();
    }
    EXPECT_TRUE(near(at(frame.center()), kTargetColour, 2));
}

}  // namespace
}  // namespace tavlo::assistant::tools
