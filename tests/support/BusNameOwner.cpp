#include "support/BusNameOwner.h"

#include <QDBusConnectionInterface>
#include <QTest>

namespace tavlo::test {
namespace {

constexpr int kDesktopWaitMs = 20'000;

}  // namespace

bool waitUntilOwnedBy(const QDBusConnection& bus, const QString& name, const QProcess& process) {
    QDBusConnectionInterface* names = bus.interface();
    if (names == nullptr) return false;
    const auto owned = [&] {
        const QDBusReply<uint> owner = names->servicePid(name);
        return owner.isValid() && qint64(owner.value()) == process.processId();
    };
    // A process that ends first (one that could not take the name) is not waited for.
    return QTest::qWaitFor([&] { return process.state() != QProcess::Running || owned(); }, kDesktopWaitMs) &&
           process.state() == QProcess::Running && owned();
}

bool waitUntilReleased(const QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* names = bus.interface();
    return names != nullptr &&
           QTest::qWaitFor([&] { return !names->isServiceRegistered(name).value(); }, kDesktopWaitMs);
}

}  // namespace tavlo::test
