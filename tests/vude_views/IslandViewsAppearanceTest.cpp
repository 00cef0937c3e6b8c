#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "surfaces/SurfaceText.h"
#include "surfaces/ZiboFace.h"
#include "ui/Colors.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

// The island's views paint by the program's own appearance, with nothing in
// between: the chosen scheme recolours them, and the desktop's animation
// switch starts and stops their frames.
class IslandViewsAppearanceTest : public ::testing::Test, public test::VudeFixture {
protected:
    void choose(const QString& scheme) { preferences->set(ZiboVudeAppearance::key.name, scheme); }

    surfaces::SurfaceEnvironment environment{clock, clock, *preferences, appearance};
};

TEST_F(IslandViewsAppearanceTest, ATextFollowsTheChosenScheme) {
    std::unique_ptr<QLabel> label(surfaces::textLabel(QStringLiteral("Bugün"), 12, QFont::Normal, appearance,
                                                      [](bool dark) { return ui::colors::ink(dark); }));
    const auto text = [&] { return label->palette().color(QPalette::WindowText); };
    EXPECT_EQ(text(), ui::colors::ink(false)) << "a desktop that states no wish is light";
    choose(QStringLiteral("dark"));
    EXPECT_EQ(text(), ui::colors::ink(true));
    choose(QStringLiteral("light"));
    EXPECT_EQ(text(), ui::colors::ink(false));
}

TEST_F(IslandViewsAppearanceTest, TheFaceMovesOnlyWhileTheDesktopAllowsAnimations) {
    QWidget window;
    auto* face = new surfaces::ZiboFace(environment, island::ZiboExpression::neutral, 36, true, &window);
    window.show();
    EXPECT_TRUE(face->isAnimating());
    desktop.setAnimationsEnabled(false);
    EXPECT_FALSE(face->isAnimating());
    choose(QStringLiteral("dark"));
    EXPECT_FALSE(face->isAnimating()) << "a new scheme leaves the motion wish as it is";
    desktop.setAnimationsEnabled(true);
    EXPECT_TRUE(face->isAnimating());
    window.hide();
    EXPECT_EQ(clock.pendingTimers(), 0);
}

}  // namespace
}  // namespace tavlo::vude::views
