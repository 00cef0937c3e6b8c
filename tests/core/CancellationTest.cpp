#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <memory>

#include "core/Cancellation.h"

using tavlo::core::CancellationToken;
using tavlo::core::Generation;

TEST(CancellationTokenTest, CopiesShareOneCancelAndObserversRunOnce) {
    CancellationToken token;
    CancellationToken copy = token;
    QObject context;
    int calls = 0;
    token.onCancelled(&context, [&] { ++calls; });
    EXPECT_FALSE(copy.isCancelled());
    copy.cancel();
    copy.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(calls, 1);

    // Observing a token that is already cancelled answers at once.
    token.onCancelled(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(CancellationTokenTest, ObserverIsDroppedWithItsContext) {
    CancellationToken token;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    token.onCancelled(context.get(), [&] { ++calls; });
    context.reset();
    token.cancel();
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTokenTest, CancelFromAnotherThreadReachesTheObserversThread) {
    CancellationToken token;
    QObject context;
    Qt::HANDLE observedOn = nullptr;
    token.onCancelled(&context, [&] { observedOn = QThread::currentThreadId(); });
    std::unique_ptr<QThread> worker(QThread::create([token]() mutable { token.cancel(); }));
    worker->start();
    worker->wait();
    EXPECT_TRUE(token.isCancelled());
    QCoreApplication::processEvents();
    EXPECT_EQ(observedOn, QThread::currentThreadId());
}

TEST(GenerationTest, OnlyTheLatestRunIsCurrent) {
    Generation generation;
    const quint64 first = generation.advance();
    EXPECT_TRUE(generation.isCurrent(first));
    const quint64 second = generation.advance();
    EXPECT_FALSE(generation.isCurrent(first));
    EXPECT_TRUE(generation.isCurrent(second));
    EXPECT_EQ(generation.current(), second);
}
