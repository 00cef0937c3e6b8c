#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <utility>

namespace tavlo::platform {

// Runs `work` on the pool and hands its result to `done` on the main thread,
// unless `context` has been destroyed by then. (Qt 6.4's QFuture::then with a
// context still runs the continuation after the context is gone.)
template <typename Work, typename Done>
void runInBackground(QThreadPool& pool, QObject* context, Work work, Done done) {
    QPointer<QObject> guard(context);
    pool.start([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard) done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// The same on the global thread pool.
template <typename Work, typename Done>
void runInBackground(QObject* context, Work work, Done done) {
    runInBackground(*QThreadPool::globalInstance(), context, std::move(work), std::move(done));
}

}  // namespace tavlo::platform
