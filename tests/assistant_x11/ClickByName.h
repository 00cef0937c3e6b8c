#pragma once

#include <QTest>

#include "ActOnWorker.h"
#include "ListedNumber.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "platform/Accessibility.h"

namespace tavlo::test {

// Reads the window `window` titled `title` of the process `pid` once it is on the
// accessibility bus and clicks its element named `name` as the assistant
// does; the tool's answer, or what went wrong before the click.
inline QString clickByName(platform::Accessibility& accessibility, assistant::tools::WindowReader& reader,
                           assistant::tools::ElementActions& actions, qint64 pid, quint32 window, const QString& title,
                           const QString& name) {
    if (!QTest::qWaitFor([&] { return accessibility.application(pid).has_value(); }, 20000))
        return QStringLiteral("(not on the accessibility bus)");
    const QString list = reader.read(pid, window, title, 300);
    const int number = listedNumber(reader, name);
    if (reader.table().pid != pid || number < 0) return list;
    return actOnWorker(actions, number, QStringLiteral("click"), {}, false, name);
}

}  // namespace tavlo::test
