#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QPainter>

#include "island/ZiboCharacter.h"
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
