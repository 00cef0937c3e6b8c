#pragma once

#include <QTest>
#include <QThread>

#include "assistant/tools/ElementActions.h"

namespace tavlo::test {

// Runs the action off the main thread, as the screen tools do, while this
// thread keeps serving events.
inline QString actOnWorker(assistant::tools::ElementActions& actions, int id, const QString& action,
                           const QString& text = {}, bool submit = false, const QString& expected = {}) {
    QString result;
    bool done = false;
    QThread* worker = QThread::create([&] {
        result = actions.act(id, action, text, submit, expected);
        done = true;
    });
    worker->start();
    const bool finished = QTest::qWaitFor([&] { return done; }, 30000);
    worker->wait();
    delete worker;
    return finished ? result : QStringLiteral("(no answer in 30 s)");
}

}  // namespace tavlo::test
