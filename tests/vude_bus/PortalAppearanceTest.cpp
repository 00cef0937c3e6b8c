#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include "core/Preferences.h"
#include "platform/linux/PortalDesktopSettings.h"
#include "support/DBusMock.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::vude {
namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// The desktop portal's Settings with a Read answering the given colour scheme
// (0 none, 1 dark, 2 light) and animation switch, as a variant in a variant.
class FakePortal {
public:
    FakePortal() : mock(test::DBusMock::Bus::session, {kPortal, kPortalPath, kSettings}, kPortal) {}

    bool answer(uint scheme, bool animations) {
        const QString code =
            QStringLiteral(
                "values = {('org.freedesktop.appearance', 'color-scheme'): dbus.UInt32(%1, variant_level=2),"
                " ('org.gnome.desktop.interface', 'enable-animations'): dbus.Boolean(%2, variant_level=2)}\n"
                "key = (args[0], args[1])\n"
                "if key not in values: raise dbus.exceptions.DBusException('no such setting',"
                " name='org.freedesktop.portal.Error.NotFound')\n"
                "ret = values[key]")
                .arg(scheme)
                .arg(animations ? QStringLiteral("True") : QStringLiteral("False"));
        return mock.call(kPortalPath, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                         {kSettings, QStringLiteral("Read"), QStringLiteral("ss"), QStringLiteral("v"), code})
                   .type() == QDBusMessage::ReplyMessage;
    }

    bool announce(const QString& group, const QString& key, const QVariant& value) {
        return mock.emitSignal(kPortalPath, kSettings, QStringLiteral("SettingChanged"), QStringLiteral("ssv"),
                               {group, key, QVariant::fromValue(QDBusVariant(value))})
                   .type() == QDBusMessage::ReplyMessage;
    }

    test::DBusMock mock;
};

TEST(PortalAppearance, TheDesktopsSchemeIsReadFollowedAndPaintedWhileTheChoiceIsSystem) {
    FakePortal portal;
    ASSERT_TRUE(portal.mock.ok());
    ASSERT_TRUE(portal.answer(1, true));

    platform::PortalDesktopSettings desktop(QDBusConnection::sessionBus());
    auto preferences = core::Preferences::inMemory();
    QList<std::optional<ColorScheme>> painted;
    ZiboVudeAppearance appearance(*preferences, desktop,
                                  [&](std::optional<ColorScheme> scheme) { painted.append(scheme); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.scheme() == ColorScheme::dark; }, 10'000));
    EXPECT_EQ(painted, (QList<std::optional<ColorScheme>>{ColorScheme::dark}));
    EXPECT_FALSE(appearance.reduceMotion());

    // The desktop flips to light: the scheme follows and is painted at once.
    ASSERT_TRUE(portal.answer(2, true));
    ASSERT_TRUE(portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.scheme() == ColorScheme::light; }, 10'000));
    EXPECT_EQ(painted.last(), ColorScheme::light);

    // A forced choice is not repainted by the desktop.
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("dark"));
    appearance.apply();
    const qsizetype paints = painted.size();
    ASSERT_TRUE(portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u));
    QSignalSpy schemes(&desktop, &platform::DesktopSettings::colorSchemeChanged);
    ASSERT_TRUE(schemes.wait(10'000));
    EXPECT_EQ(painted.size(), paints);
}

TEST(PortalAppearance, ReduceMotionIsTheDesktopsAnimationSwitch) {
    FakePortal portal;
    ASSERT_TRUE(portal.mock.ok());
    ASSERT_TRUE(portal.answer(0, false));

    platform::PortalDesktopSettings desktop(QDBusConnection::sessionBus());
    auto preferences = core::Preferences::inMemory();
    ZiboVudeAppearance appearance(*preferences, desktop, [](std::optional<ColorScheme>) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.reduceMotion(); }, 10'000));
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);

    QSignalSpy motion(&appearance, &ZiboVudeAppearance::reduceMotionChanged);
    ASSERT_TRUE(
        portal.announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), true));
    ASSERT_TRUE(motion.wait(10'000));
    EXPECT_FALSE(appearance.reduceMotion());
}

TEST(PortalAppearance, WithoutAPortalTheDesktopDefaultsStay) {
    platform::PortalDesktopSettings desktop(QDBusConnection::sessionBus());
    QSignalSpy schemes(&desktop, &platform::DesktopSettings::colorSchemeChanged);
    EXPECT_FALSE(schemes.wait(500));
    EXPECT_EQ(desktop.colorScheme(), platform::ColorSchemePreference::none);
    EXPECT_TRUE(desktop.animationsEnabled());
}

}  // namespace
}  // namespace tavlo::vude
