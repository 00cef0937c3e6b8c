#include <gtest/gtest.h>

#include <memory>

#include "core/NotificationBus.h"

using tavlo::core::Notification;
using tavlo::core::NotificationBus;

TEST(NotificationBusTest, DeliversSynchronouslyToObserversOfThatNameOnly) {
    NotificationBus bus;
    QObject context;
    QList<Notification> received;
    int otherCalls = 0;
    bus.observe("onboardingChanged", &context, [&](const Notification& n) { received << n; });
    bus.observe("somethingElse", &context, [&](const Notification&) { ++otherCalls; });

    bus.post("onboardingChanged", QVariant(42), {{"complete", true}});
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].name, "onboardingChanged");
    EXPECT_EQ(received[0].object.toInt(), 42);
    EXPECT_EQ(received[0].userInfo.value("complete").toBool(), true);
    EXPECT_EQ(otherCalls, 0);
}

TEST(NotificationBusTest, ObserverGoesWithItsContextOrWhenDisconnected) {
    NotificationBus bus;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    QObject keeper;
    bus.observe("n", context.get(), [&](const Notification&) { ++calls; });
    auto connection = bus.observe("n", &keeper, [&](const Notification&) { calls += 10; });
    bus.post("n");
    EXPECT_EQ(calls, 11);
    context.reset();
    QObject::disconnect(connection);
    bus.post("n");
    EXPECT_EQ(calls, 11);
}
