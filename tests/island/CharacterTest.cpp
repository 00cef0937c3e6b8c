#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "core/Preferences.h"
#include "island/ZiboCharacter.h"
#include "island/ZiboPalette.h"
#include "support/ScreenshotFolder.h"

namespace tavlo::island {
namespace {

QImage render(ZiboExpression expression, QSize size = {200, 200}, const MokuMotionFrame& motion = {}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ZiboCharacter::draw(painter, expression, QRectF(QPointF(0, 0), QSizeF(size)), motion);
    return image;
}

enum class Shade { clear, body, ink, cheek };

// Blush at half strength over the body.
QColor cheekColour() {
    const QColor body = ZiboPalette::body();
    const QColor blush = ZiboPalette::blush();
    return QColor((body.red() + blush.red()) / 2, (body.green() + blush.green()) / 2, (body.blue() + blush.blue()) / 2);
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6 && std::abs(a.alpha() - b.alpha()) <= 6;
}

Shade shadeAt(const QImage& image, QPoint pixel) {
    const QColor colour = image.pixelColor(pixel);
    if (colour.alpha() < 8) return Shade::clear;
    if (near(colour, ZiboPalette::body())) return Shade::body;
    if (near(colour, ZiboPalette::ink())) return Shade::ink;
    if (near(colour, cheekColour())) return Shade::cheek;
    ADD_FAILURE() << "unexpected colour " << colour.name(QColor::HexArgb).toStdString() << " at " << pixel.x() << ","
                  << pixel.y();
    return Shade::clear;
}

// A point of the 200-unit model as a pixel of a 200 x 200 render.
QPoint model(double x, double y) {
    return QPoint(static_cast<int>(std::floor(100 + x)), static_cast<int>(std::floor(100 + y)));
}

struct Sample {
    ZiboExpression expression;
    QPoint pixel;
    Shade shade;
    const char* what;
};

TEST(Character, EachExpressionHasItsEyesMouthAndCheeks) {
    using enum ZiboExpression;
    const Sample samples[] = {
        {neutral, model(-30, -10), Shade::ink, "open left eye"},
        {neutral, model(0, 32), Shade::ink, "smile"},
        {neutral, model(0, 25), Shade::body, "closed mouth"},
        {neutral, model(-46, 24), Shade::cheek, "cheek"},
        {blink, model(-25, 2), Shade::ink, "lid"},
        {blink, model(-30, -10), Shade::body, "no open eye"},
        {blink, model(0, 32), Shade::ink, "smile"},
        {wink, model(-30, -10), Shade::ink, "open left eye"},
        {wink, model(25, -8), Shade::ink, "winking arc"},
        {wink, model(25, 4), Shade::body, "no open right eye"},
        {wink, model(0, 32), Shade::ink, "smile"},
        {talk, model(0, 25), Shade::ink, "open mouth"},
        {talk, model(-30, -10), Shade::ink, "open eye"},
        {unsure, model(-20, -10), Shade::ink, "raised eye"},
        {unsure, model(-30, -10), Shade::body, "eyes glance aside"},
        {unsure, model(2, 28), Shade::ink, "slanted mouth"},
        {unsure, model(-46, 24), Shade::body, "no cheek"},
        {happy, model(-25, -8), Shade::ink, "arc eye"},
        {happy, model(-25, 4), Shade::body, "no open eye"},
        {happy, model(0, 28), Shade::ink, "grin"},
        {happy, model(46, 24), Shade::cheek, "cheek"},
        {surprised, model(-40, -6), Shade::ink, "wide eye"},
        {surprised, model(0, 40), Shade::ink, "round mouth"},
        {surprised, model(-46, 24), Shade::body, "no cheek"},
    };
    for (const Sample& sample : samples) {
        const QImage image = render(sample.expression);
        EXPECT_EQ(shadeAt(image, sample.pixel), sample.shade)
            << expressions::rawValue(sample.expression).toStdString() << ": " << sample.what;
    }
    for (ZiboExpression expression : expressions::allCases()) {
        const QImage image = render(expression);
        EXPECT_EQ(shadeAt(image, model(0, -60)), Shade::body);
        EXPECT_EQ(shadeAt(image, {5, 5}), Shade::clear) << "outside the round body";
    }
}

TEST(Character, TalkingMouthOpensWithTheMouthValue) {
    struct MouthCase {
        double mouth;
        double top;  // model y of the ellipse's top
    };
    // Heights 4, 10 and 16 about y 31; a negative opening counts as closed.
    const MouthCase cases[] = {{-1, 29}, {0, 29}, {0.5, 26}, {1, 23}, {2, 23}};
    for (const MouthCase& c : cases) {
        const QImage image = render(ZiboExpression::talk, {200, 200}, {.mouth = c.mouth});
        EXPECT_EQ(shadeAt(image, model(0, c.top + 1)), Shade::ink) << c.mouth;
        EXPECT_EQ(shadeAt(image, model(0, c.top - 1.5)), Shade::body) << c.mouth;
    }
}

TEST(Character, ScalesToTheSmallerSideAndPivotsOnItsBottom) {
    // 100 x 50 draws at a quarter: a body of radius 20 centred at (50, 25).
    const QImage wide = render(ZiboExpression::neutral, {100, 50});
    EXPECT_EQ(shadeAt(wide, {50, 10}), Shade::body);
    EXPECT_EQ(shadeAt(wide, {50 + 18, 25}), Shade::body);
    EXPECT_EQ(shadeAt(wide, {50 + 22, 25}), Shade::clear);
    EXPECT_EQ(shadeAt(wide, {50 - 22, 25}), Shade::clear);

    // A lift of 10.4 in a 200-high rectangle raises the body by 20 pixels to the top edge.
    EXPECT_EQ(shadeAt(render(ZiboExpression::neutral), {100, 5}), Shade::clear);
    EXPECT_EQ(shadeAt(render(ZiboExpression::neutral, {200, 200}, {.lift = 10.4}), {100, 5}), Shade::body);

    // A quarter turn clockwise about the bottom point (100, 180) puts the body's centre at (180, 180).
    EXPECT_EQ(shadeAt(render(ZiboExpression::neutral), {190, 175}), Shade::clear);
    EXPECT_EQ(shadeAt(render(ZiboExpression::neutral, {200, 200}, {.tilt = 90}), {190, 175}), Shade::body);

    // Squashed to half height on the ground: the top sits at 180 - 80.
    const QImage squashed = render(ZiboExpression::neutral, {200, 200}, {.stretch = 0.5});
    EXPECT_EQ(shadeAt(squashed, {100, 95}), Shade::clear);
    EXPECT_EQ(shadeAt(squashed, {100, 110}), Shade::body);
}

TEST(Character, OneCachedImagePerExpressionDrawnAtAnySize) {
    const QIcon happy = ZiboCharacter::image(ZiboExpression::happy);
    EXPECT_EQ(happy.cacheKey(), ZiboCharacter::image(ZiboExpression::happy).cacheKey());
    EXPECT_NE(happy.cacheKey(), ZiboCharacter::image(ZiboExpression::neutral).cacheKey());

    QImage sheet(7 * 200, 200 + 40, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(40, 40, 48));
    QPainter painter(&sheet);
    const QString folder = test::screenshotFolder();
    int column = 0;
    for (ZiboExpression expression : expressions::allCases()) {
        const QString name = expressions::rawValue(expression);
        const QImage large = ZiboCharacter::image(expression).pixmap(200, 200).toImage();
        ASSERT_EQ(large.size(), QSize(200, 200));
        // Vector drawing at every size: the small render is sharp, not a shrunken bitmap.
        const QImage small = ZiboCharacter::image(expression).pixmap(20, 20).toImage();
        EXPECT_EQ(shadeAt(small, {10, 4}), Shade::body) << name.toStdString();
        EXPECT_EQ(shadeAt(large, model(0, -60)), Shade::body) << name.toStdString();
        EXPECT_EQ(shadeAt(large, {2, 198}), Shade::clear) << name.toStdString();
        EXPECT_EQ(shadeAt(small, {0, 19}), Shade::clear) << name.toStdString();
        EXPECT_TRUE(large.save(QDir(folder).filePath("character-" + name + ".png")));
        painter.drawImage(column * 200, 0, large);
        painter.drawImage(column * 200 + 90, 210, small);
        ++column;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(folder).filePath("character-expressions.png")));
}

TEST(Character, MotionCanBeSwitchedOffButNotAgainstTheDesktop) {
    const auto preferences = core::Preferences::inMemory();
    EXPECT_TRUE(ZiboCharacter::motionEnabled(false, *preferences));
    preferences->set("mokuMotionEnabled", "no");
    EXPECT_TRUE(ZiboCharacter::motionEnabled(false, *preferences));
    preferences->set("mokuMotionEnabled", false);
    EXPECT_FALSE(ZiboCharacter::motionEnabled(false, *preferences));
    preferences->set("mokuMotionEnabled", true);
    EXPECT_FALSE(ZiboCharacter::motionEnabled(true, *preferences));
}

struct MotionCase {
    const char* name;
    ZiboExpression expression;
    double time;
    double elapsed;
    ZiboExpression drawn;
    MokuMotionFrame pose;
};

TEST(Character, MotionTable) {
    using enum ZiboExpression;
    const double t = 1.3;
    const MotionCase cases[] = {
        {"neutral blinks early in each 4.2 s", neutral, 8.45, 0, blink, {.lift = 2.5 * std::sin(2.1 * 8.45)}},
        {"neutral stays open later", neutral, 8.6, 0, neutral, {.lift = 2.5 * std::sin(2.1 * 8.6)}},
        {"wink bobs", wink, t, 5, wink, {.lift = 2.5 * std::sin(2.1 * t)}},
        {"talk", talk, t, 0, talk, {.lift = 1.2 * std::sin(5.2 * t), .mouth = 0.3 + 0.7 * std::abs(std::sin(8.5 * t))}},
        {"unsure sways", unsure, t, 0, unsure, {.tilt = 5 * std::sin(2.6 * t)}},
        {"happy in the air", happy, 0, 0.225, happy, {.lift = 7, .stretch = 1.05}},
        {"happy landing", happy, 0, 0.5625, happy, {.lift = 0, .stretch = 0.92}},
        {"happy, next hop", happy, 0, 0.9 + 0.225, happy, {.lift = 7, .stretch = 1.05}},
        {"surprised jump", surprised, 0, 0.15, surprised, {.lift = 6, .stretch = 1.05}},
        {"surprised wobble", surprised, 0, 0.5, surprised, {.tilt = 10 * 0.2 * std::sin(40 * 0.2)}},
        {"surprised at rest", surprised, 0, 1, surprised, {}},
    };
    for (const MotionCase& c : cases) {
        const auto [drawn, pose] = ZiboMotion::frame(c.expression, c.time, c.elapsed);
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_NEAR(pose.tilt, c.pose.tilt, 1e-9) << c.name;
        EXPECT_NEAR(pose.lift, c.pose.lift, 1e-9) << c.name;
        EXPECT_NEAR(pose.stretch, c.pose.stretch, 1e-9) << c.name;
        EXPECT_NEAR(pose.mouth, c.pose.mouth, 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace tavlo::island
