#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QTimeZone>
#include <QtMath>
#include <functional>
#include <set>
#include <vector>

#include "core/HalfSecondBeat.h"
#include "island/ZiboCharacter.h"
#include "island/ZiboPalette.h"
#include "platform/memory/MemoryScreenVisibility.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "support/BackingStorePicture.h"
#include "support/CountingScheduler.h"
#include "support/PaintCounter.h"
#include "support/RepaintRequests.h"
#include "surfaces/MotionAudience.h"
#include "surfaces/SurfaceFixture.h"
#include "surfaces/ZiboFace.h"

namespace tavlo::surfaces {
namespace {

using island::ZiboExpression;
using namespace std::chrono_literals;

QImage stillImage(ZiboExpression expression, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    island::ZiboCharacter::image(expression).paint(&painter, QRect(0, 0, side, side));
    return image;
}

// The largest difference of one premultiplied channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar* one = first.constScanLine(y);
        const uchar* other = second.constScanLine(y);
        for (int i = 0; i < first.width() * 4; ++i) largest = std::max(largest, std::abs(one[i] - other[i]));
    }
    return largest;
}

// The first row from the top with any painted pixel.
int topRow(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 60) return y;
    return -1;
}

TEST(FaceTest, WithoutMotionTheFaceIsTheCachedStillImageAndDrawsNoFrames) {
    struct Case {
        const char* what;
        bool animated;
        bool reduceMotion;
        std::optional<bool> motionPreference;
    };
    for (const Case& c : {Case{"still face", false, false, {}}, Case{"desktop reduces motion", true, true, {}},
                          Case{"mokuMotionEnabled false", true, false, false}}) {
        SCOPED_TRACE(c.what);
        test::SurfaceFixture fixture;
        fixture.appearance.setReduceMotion(c.reduceMotion);
        if (c.motionPreference) fixture.preferences->set(QStringLiteral("mokuMotionEnabled"), *c.motionPreference);
        ZiboFace face(fixture.environment, ZiboExpression::happy, 36, c.animated);
        face.show();
        EXPECT_FALSE(face.isAnimating());
        EXPECT_EQ(fixture.clock.pendingTimers(), 0);
        EXPECT_EQ(test::render(face), stillImage(ZiboExpression::happy, 36));
    }
}

TEST(FaceTest, FramesRunOnlyWhileShownWithMotionOn) {
    test::SurfaceFixture fixture;
    QWidget window;
    auto* face = new ZiboFace(fixture.environment, ZiboExpression::neutral, 36, true, &window);
    EXPECT_FALSE(face->isAnimating());
    window.show();
    EXPECT_TRUE(face->isAnimating());
    fixture.appearance.setReduceMotion(true);
    EXPECT_FALSE(face->isAnimating());
    fixture.appearance.setReduceMotion(false);
    EXPECT_TRUE(face->isAnimating());
    window.hide();
    EXPECT_FALSE(face->isAnimating());
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);
}

// Nobody sees a locked session, a blanked screen or a covered window: the
// frames rest, and come back once they can be seen again.
TEST(FaceTest, FramesRestWhileNobodyCanSeeThem) {
    test::SurfaceFixture fixture;
    platform::MemoryScreenVisibility visibility;
    platform::MemorySleepAndLock lock;
    MotionAudience::shared().follow(visibility, lock);
    QWidget window;
    auto* face = new ZiboFace(fixture.environment, ZiboExpression::neutral, 36, true, &window);
    window.show();
    ASSERT_TRUE(face->isAnimating());
    const quint32 id = quint32(window.winId());
    EXPECT_TRUE(visibility.followed.contains(id));

    struct Case {
        const char* what;
        std::function<void()> unseen;
        std::function<void()> seen;
    };
    for (const Case& c : {Case{"session locked", [&] { lock.emitScreenLocked(); }, [&] { lock.emitScreenUnlocked(); }},
                          Case{"screen blanked", [&] { visibility.setScreenBlanked(true); },
                               [&] { visibility.setScreenBlanked(false); }},
                          Case{"window covered", [&] { visibility.setCovered(id, true); },
                               [&] { visibility.setCovered(id, false); }}}) {
        SCOPED_TRACE(c.what);
        c.unseen();
        EXPECT_FALSE(face->isAnimating());
        EXPECT_EQ(fixture.clock.pendingTimers(), 0);
        c.seen();
        EXPECT_TRUE(face->isAnimating());
    }
    // Another window's cover is not this one's.
    visibility.setCovered(id + 1, true);
    EXPECT_TRUE(face->isAnimating());
    MotionAudience::shared().stopFollowing();
}

TEST(FaceTest, ANewExpressionRestartsItsOneShotMotion) {
    test::SurfaceFixture fixture;
    ZiboFace face(fixture.environment, ZiboExpression::neutral, 104, true);
    face.show();
    fixture.clock.advance(2000ms);
    face.setExpression(ZiboExpression::happy);
    EXPECT_EQ(face.started(), fixture.clock.now());
    // At the start of a hop the character stands on the ground; a quarter of
    // the 0.9 s hop later it is lifted 7 units (7 pixels at 104) and stretched
    // 5 % about its bottom, which raises its top another 8 × 0.52 pixels.
    const int resting = topRow(test::render(face));
    fixture.clock.advance(225ms);
    const int hopping = topRow(test::render(face));
    EXPECT_NEAR(resting - hopping, 7 + 8 * 0.52, 1.5);
    face.setExpression(ZiboExpression::happy);
    EXPECT_EQ(face.started(), fixture.clock.now() - 225ms) << "the same expression is no new start";
    test::saveAtBothScales(face, QStringLiteral("face-happy-hop"));
}

// The wink is the face's one picture that tells left from right and top from
// bottom: an open eye with its highlight above its middle on the left, a
// closed arc on the right, the smile below both.
TEST(FaceTest, TheMovingFaceIsUprightAndUnmirrored) {
    test::SurfaceFixture fixture;
    // A moment when the idle bob stands at its middle, so the moving face
    // stands where the still one does.
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    fixture.clock.setNow(reference.addMSecs(qRound64(1000 * 1000 * M_PI / 2.1)));
    ZiboFace face(fixture.environment, ZiboExpression::wink, 200, true);
    face.show();
    ASSERT_TRUE(face.isAnimating());
    const QImage picture = test::render(face);
    test::saveAtBothScales(face, QStringLiteral("face-wink-moving"));

    // Model units to pixels: at 200 the model square is the picture itself.
    const auto at = [&](double x, double y) { return picture.pixelColor(QPoint(qFloor(100 + x), qFloor(100 + y))); };
    const QColor ink = island::ZiboPalette::ink(), body = island::ZiboPalette::body();
    struct Sample {
        const char* what;
        double x, y;
        QColor colour;
    };
    for (const Sample& s :
         {Sample{"open eye on the left", -31, 2, ink}, Sample{"its highlight above", -21, -8, Qt::white},
          Sample{"no highlight below", -21, 0, ink}, Sample{"closed arc on the right", 25, -8, ink},
          Sample{"nothing under the arc", 25, 4, body}, Sample{"smile below the eyes", 0, 32, ink},
          Sample{"nothing above the eyes", 0, -32, body}}) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(test::near(at(s.x, s.y), s.colour, 8)) << at(s.x, s.y).name().toStdString();
    }
    // Up to the edge shading that the bob's last thousandth of a pixel moves.
    EXPECT_LE(largestDifference(picture, stillImage(ZiboExpression::wink, 200)), 6)
        << "at rest the moving face is the still one";
}

// The character's frames, each shown before the next.
void runFrames(core::FakeClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.advance(characterFrameInterval);
        QCoreApplication::processEvents();
    }
}

TEST(FaceTest, FacesShownTogetherShareOneTimerAndAnIdleFaceDrawsOnlyWhatMoves) {
    test::SurfaceFixture fixture;
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QHBoxLayout(&window);
    auto* idle = new ZiboFace(fixture.environment, ZiboExpression::neutral, 36, true);
    auto* talking = new ZiboFace(fixture.environment, ZiboExpression::talk, 36, true);
    layout->addWidget(idle);
    layout->addWidget(talking);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.clock.pendingTimers(), 1) << "one frame clock for both";

    tavlo::test::PaintCounter idleFrames(*idle), talkingFrames(*talking);
    // One bob and a blink, 30 frames a second.
    constexpr int frames = 126;
    runFrames(fixture.clock, frames);
    // At 36 points the bob moves the face by under a pixel either way: its
    // whole-pixel steps and the blink's two changes.
    EXPECT_GE(idleFrames.paints, 6);
    EXPECT_LE(idleFrames.paints, 8);
    EXPECT_GT(talkingFrames.paints, frames / 2) << "the mouth moves most frames";

    window.hide();
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);
}

// A resting 36-point face shown in its window, its frames on a scheduler that counts them.
struct ShownIdleFace {
    test::SurfaceFixture fixture;
    tavlo::test::CountingScheduler scheduler{fixture.clock};
    SurfaceEnvironment environment{fixture.clock, scheduler, *fixture.preferences, fixture.appearance};
    QWidget window;
    ZiboFace* face = new ZiboFace(environment, ZiboExpression::neutral, 36, true, &window);

    ShownIdleFace() {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QCoreApplication::processEvents();
    }
};

// An idle face moves by a whole pixel a few times a second: the frames in
// between would draw nothing, so they wake nobody. A new expression is drawn
// on the next frame all the same.
TEST(FaceTest, AnIdleFaceWakesOnlyForTheFramesThatMove) {
    ShownIdleFace shown;
    auto& [fixture, scheduler, environment, window, face] = shown;

    tavlo::test::PaintCounter frames(*face);
    // One bob and a blink, 30 frames a second.
    constexpr int kFrames = 126;
    runFrames(fixture.clock, kFrames);
    EXPECT_GE(frames.paints, 6);
    EXPECT_LE(frames.paints, 8);
    EXPECT_LE(scheduler.fired, frames.paints + 2) << "each wake-up draws a new picture";
    EXPECT_TRUE(face->isAnimating());

    const int paints = frames.paints;
    face->setExpression(ZiboExpression::talk);
    runFrames(fixture.clock, 1);
    EXPECT_EQ(frames.paints, paints + 1) << "the new expression is drawn at once";
    runFrames(fixture.clock, 30);
    EXPECT_GT(frames.paints, paints + 15) << "the talking mouth moves most frames";

    window.hide();
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);
}

// The resting bob moves a 36-point face by under a pixel either way. Drawn on
// whole device pixels, its picture changes only when it rises or falls by a
// pixel or blinks, and a frame is drawn, and the program woken, only then.
TEST(FaceTest, AnIdleFaceIsDrawnOnlyWhenItMovesByAWholePixelOrBlinks) {
    ShownIdleFace shown;
    auto& [fixture, scheduler, environment, window, face] = shown;

    tavlo::test::PaintCounter frames(*face);
    std::vector<QImage> pictures{test::render(*face)};
    int drawn = 0;
    // A blink's whole round, 4.2 s, at 30 frames a second: a bob and a half, and one blink.
    for (int frame = 0; frame < 126; ++frame) {
        const int paintsBefore = frames.paints;
        runFrames(fixture.clock, 1);
        if (frames.paints == paintsBefore) continue;
        ++drawn;
        pictures.push_back(test::render(*face));
    }
    const int fired = scheduler.fired;
    std::set<int> tops;
    for (const QImage& picture : pictures) tops.insert(topRow(picture));
    EXPECT_EQ(tops.size(), 3u) << "the face rises a pixel, rests and sinks a pixel";
    EXPECT_EQ(*tops.rbegin() - *tops.begin(), 2);
    for (std::size_t index = 1; index < pictures.size(); ++index) {
        SCOPED_TRACE(index);
        const int moved = std::abs(topRow(pictures[index]) - topRow(pictures[index - 1]));
        // In place, a frame is a blink's start or end: the eyes change, at full strength.
        if (moved == 0) {
            EXPECT_GT(largestDifference(pictures[index], pictures[index - 1]), 200);
        }
        EXPECT_LE(moved, 1);
    }
    // Five or six steps of the bob and the blink's two changes.
    EXPECT_GE(drawn, 6);
    EXPECT_LE(drawn, 8);
    EXPECT_LE(fired, drawn + 1) << "each wake-up draws a new picture";
}

// While the program's half-second beat runs (the island's update follows
// it), the resting face shows each whole-pixel step of its bob at the beat
// after it, waking nobody of its own; only the blink keeps its own time.
TEST(FaceTest, AnIdleFaceStepsOnTheHalfSecondBeatAndBlinksOnTime) {
    ShownIdleFace shown;
    auto& [fixture, scheduler, environment, window, face] = shown;
    QObject island;
    int beats = 0;
    bool beatNow = false;
    core::HalfSecondBeat::of(fixture.clock, scheduler).every(&island, [&] {
        ++beats;
        beatNow = true;
    });

    // The face's first frame, on the frame clock it joined when shown.
    runFrames(fixture.clock, 1);
    tavlo::test::PaintCounter frames(*face);
    std::vector<QImage> pictures{test::render(*face)};
    const int firedBefore = scheduler.fired;
    const int beatsBefore = beats;
    int offTheBeat = 0;
    // A blink's whole round, 4.2 s, at 30 frames a second: a bob and a half, and one blink.
    for (int frame = 0; frame < 126; ++frame) {
        beatNow = false;
        const int paintsBefore = frames.paints;
        runFrames(fixture.clock, 1);
        if (frames.paints == paintsBefore) continue;
        if (!beatNow) ++offTheBeat;
        pictures.push_back(test::render(*face));
    }
    std::set<int> tops;
    for (const QImage& picture : pictures) tops.insert(topRow(picture));
    EXPECT_EQ(tops.size(), 3u) << "the face still rises a pixel, rests and sinks a pixel";
    for (std::size_t index = 1; index < pictures.size(); ++index)
        EXPECT_LE(std::abs(topRow(pictures[index]) - topRow(pictures[index - 1])), 1) << index;
    EXPECT_GE(frames.paints, 6);
    EXPECT_LE(offTheBeat, 2) << "only the blink's start and end come between beats";
    EXPECT_LE(scheduler.fired - firedBefore, beats - beatsBefore + 2) << "the beats and the blink's start and end";
}

// The wall clock set back, by a time server or by hand, does not stop the resting face's bob until it catches up.
TEST(FaceTest, AnIdleFaceKeepsBobbingAfterTheWallClockIsSetBack) {
    ShownIdleFace shown;
    auto& [fixture, scheduler, environment, window, face] = shown;
    runFrames(fixture.clock, 30);
    fixture.clock.setNow(fixture.clock.now().addSecs(-3600));
    std::set<int> tops;
    // A bob and a half, 30 frames a second.
    for (int frame = 0; frame < 126; ++frame) {
        runFrames(fixture.clock, 1);
        tops.insert(topRow(test::render(*face)));
    }
    EXPECT_EQ(tops.size(), 3u) << "the face stood still";
}

// The first row from the top with a pixel other than `background`.
int firstRowUnlike(const QImage& image, const QColor& background) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) return y;
    return -1;
}

// On X every repaint of a window first waits for the server to have read the
// last picture sent: a resting face's frames go straight into its window's
// picture instead, drawn as a repaint would draw them, over what lies beneath.
TEST(FaceTest, ARestingFacesFramesReachItsWindowWithoutRepaintingTheWindow) {
    test::SurfaceFixture fixture;
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setFixedSize(80, 60);
    auto* beneath = new QWidget(&window);
    beneath->setGeometry(10, 5, 60, 50);
    QPalette body = beneath->palette();
    body.setColor(QPalette::Window, QColor(0x33, 0x66, 0xaa));
    beneath->setPalette(body);
    beneath->setAutoFillBackground(true);
    auto* face = new ZiboFace(fixture.environment, ZiboExpression::neutral, 36, true, &window);
    face->setGeometry(22, 12, 36, 36);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    runFrames(fixture.clock, 1);
    QCoreApplication::processEvents();

    tavlo::test::RepaintRequests repaints(window);
    tavlo::test::PaintCounter frames(*face);
    std::set<int> tops;
    // A blink's whole round, 4.2 s, at 30 frames a second: a bob and a half, and one blink.
    for (int frame = 0; frame < 126; ++frame) {
        const int paintsBefore = frames.paints;
        runFrames(fixture.clock, 1);
        if (frames.paints == paintsBefore) continue;
        SCOPED_TRACE(frame);
        const QImage shown = tavlo::test::backingStorePicture(window);
        const QImage drawn = test::render(window).copy(face->geometry());
        ASSERT_EQ(shown.copy(face->geometry()), drawn) << "the window shows what a repaint would draw";
        tops.insert(firstRowUnlike(shown.copy(face->geometry()), body.color(QPalette::Window)));
    }
    EXPECT_EQ(repaints.count, 0) << "no frame repaints the window";
    EXPECT_GE(frames.paints, 6) << "the face moves all the same";
    EXPECT_EQ(tops.size(), 3u) << "the face rises a pixel, rests and sinks a pixel";
}

TEST(FaceTest, ANewSizeSpringsUnlessMotionIsReduced) {
    test::SurfaceFixture fixture;
    ZiboFace face(fixture.environment, ZiboExpression::neutral, 22, false);
    face.setFaceSize(24);
    EXPECT_EQ(face.width(), 22);
    fixture.clock.advance(100ms);
    EXPECT_GT(face.width(), 22);
    fixture.clock.advance(600ms);
    EXPECT_EQ(face.size(), QSize(24, 24));
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);

    fixture.appearance.setReduceMotion(true);
    face.setFaceSize(22);
    EXPECT_EQ(face.size(), QSize(22, 22));
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);
}

TEST(FaceTest, EveryExpressionAsAStillFace) {
    test::SurfaceFixture fixture;
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    for (ZiboExpression expression : island::expressions::allCases())
        layout->addWidget(new ZiboFace(fixture.environment, expression, 36, false));
    row.adjustSize();
    test::saveAtBothScales(row, QStringLiteral("face-expressions"));
}

}  // namespace
}  // namespace tavlo::surfaces
