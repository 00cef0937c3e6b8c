#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QVariantMap>

#include "platform/linux/LinuxWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

// An application that is started through D-Bus activation, as the session bus serves it.
class ActivatedApplication : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    int activations = 0;

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData) {
        Q_UNUSED(platformData);
        ++activations;
    }
};

bool openAndWait(const QString& desktopFilePath) {
    QObject context;
    std::optional<bool> result;
    LinuxWorkspace::shared().openApplication(desktopFilePath, &context, [&result](bool opened) { result = opened; });
    EXPECT_TRUE(QTest::qWaitFor([&result] { return result.has_value(); }, 30000));
    return result.value_or(false);
}

TEST(DBusActivationTest, AnEntryWithoutACommandStartsThroughDBusActivation) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "run under with-session-bus";
    ActivatedApplication application;
    ASSERT_TRUE(bus.registerObject("/org/example/tavlo_maps", &application, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(bus.registerService("org.example.tavlo-maps"));

    test::TemporaryEnvironment environment;
    const QString entry =
        test::ApplicationsTree::write(environment.path() + "/org.example.tavlo-maps.desktop",
                                      "[Desktop Entry]\nType=Application\nName=Maps\nDBusActivatable=true\n");
    EXPECT_TRUE(openAndWait(entry));
    EXPECT_EQ(application.activations, 1);

    // No such service on the bus and no command: nothing starts, and the report says so.
    const QString missing =
        test::ApplicationsTree::write(environment.path() + "/org.example.tavlo-missing.desktop",
                                      "[Desktop Entry]\nType=Application\nName=Missing\nDBusActivatable=true\n");
    EXPECT_FALSE(openAndWait(missing));
    bus.unregisterService("org.example.tavlo-maps");
}

}  // namespace
}  // namespace tavlo::platform

#include "DBusActivationTest.moc"
