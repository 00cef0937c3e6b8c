#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "assistant/tools/ElementActions.h"

namespace tavlo::test {

// Clicks "Kaydet" by the id of the latest read until the answer is no longer
// `covered`, and returns that answer: a cover taken away leaves the screen a
// moment after its program says so, and nothing is pressed while the answer
// says covered.
inline QString clickOnceUncovered(assistant::tools::ElementActions& actions, int id, const QString& covered) {
    QString answer;
    (void)QTest::qWaitFor(
        [&] {
            answer = actOnWorker(actions, id, QStringLiteral("click"), {}, false, QStringLiteral("Kaydet"));
            return answer != covered;
        },
        20000);
    return answer;
}

// Once the fixture heard the click on "Kaydet": every press, click and menu
// choice it heard, in order.
inline QStringList heardOnceKaydetClicked(AccessibleFixture& fixture) {
    if (!fixture.waitForLine(QStringLiteral("clicked:Kaydet"))) return {QStringLiteral("(no click on Kaydet)")};
    return fixture.lines().filter(QRegularExpression(QStringLiteral("^(pressed|clicked|triggered)")));
}

}  // namespace tavlo::test
