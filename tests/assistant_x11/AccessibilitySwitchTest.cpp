#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "AccessibleFixture.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// The desktop's accessibility switch, as the bus launcher reports it.
bool accessibilitySwitchedOn() {
    QDBusMessage get =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    return reply.type() == QDBusMessage::ReplyMessage &&
           qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
}

// A desktop without a screen reader starts with accessibility off, and a Qt
// program started by the user then shows nothing. Reading a window switches it
// on, for good: a GTK 4 window that was already open is read, and a Qt program
// started later, without any variable of ours, registers its controls.
TEST(AccessibilitySwitchTest, ReadingAWindowSwitchesTheDesktopsAccessibilityOn) {
    GtkWindowProcess gtk(4, QStringLiteral("org.example.Early"), QStringLiteral("Erken"));
    ASSERT_TRUE(gtk.waitUntilReady());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(gtk.processId()).has_value(); }, 20000));
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);

    const QString early = reader.read(gtk.processId(), gtk.window(), QStringLiteral("Erken"), 300);
    EXPECT_TRUE(early.contains(QStringLiteral(" button \"Kaydet\""))) << qPrintable(early);
    EXPECT_TRUE(accessibilitySwitchedOn());

    AccessibleFixture qt({QStringLiteral("--many"), QStringLiteral("8")}, true);
    ASSERT_TRUE(qt.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(qt.pid()).has_value(); }, 20000))
        << "a Qt program started after the switch registers by itself";
    const QString later = reader.read(qt.pid(), qt.window(), QStringLiteral("Erişim"), 300);
    EXPECT_TRUE(later.contains(QStringLiteral(" button \"Kaydet\""))) << qPrintable(later);
    EXPECT_TRUE(accessibilitySwitchedOn()) << "left on for other assistive programs";
}

}  // namespace
}  // namespace tavlo::test
