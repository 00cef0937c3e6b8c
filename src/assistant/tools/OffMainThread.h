#pragma once

#include <QCoreApplication>

#include <functional>

#include "core/OneShot.h"
#include "platform/BackgroundWork.h"

namespace tavlo::assistant::tools {

// Runs blocking work on the thread pool; its result comes back on the main thread.
template <typename T>
core::OneShot<T> offMainThread(std::function<T()> work) {
    const core::OneShot<T> result;
    platform::runInBackground(QCoreApplication::instance(), std::move(work),
                              [result](T value) { result.resolve(std::move(value)); });
    return result;
}

}  // namespace tavlo::assistant::tools
