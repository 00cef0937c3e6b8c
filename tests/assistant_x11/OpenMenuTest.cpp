#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

// An item of a Qt program's open menu lies in the menu's own window, over the
// program's window: once the menu bar's "Dosya" is clicked open, each of its
// items read then is clicked and pressed as any control is, and runs.
TEST(OpenMenuTest, AnItemOfAnOpenMenuIsClickedAndPressed) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", QByteArray("1")}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    AccessibleFixture fixture({QStringLiteral("--menubar")});
    ASSERT_TRUE(fixture.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
    const auto read = [&] { return reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300); };

    for (const auto& [item, action, done] : {std::tuple{"Yeni", "click", "Clicked"}, {"Aç", "press", "Pressed"}}) {
        SCOPED_TRACE(item);
        const QString name = QString::fromUtf8(item);
        const QString closed = read();
        const int menu = listedNumber(reader, QStringLiteral("Dosya"));
        ASSERT_GE(menu, 0) << qPrintable(closed);
        const qsizetype opened = fixture.lines().count(QStringLiteral("shown Dosya"));
        const QString opening =
            actOnWorker(desktop.actions(), menu, QStringLiteral("click"), {}, false, QStringLiteral("Dosya"));
        ASSERT_TRUE(opening.startsWith(QStringLiteral("Clicked “Dosya”."))) << qPrintable(opening);
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("shown Dosya"), opened + 1));

        const QString open = read();
        const int id = listedNumber(reader, name);
        ASSERT_GE(id, 0) << qPrintable(open);
        const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, name);
        EXPECT_TRUE(answer.startsWith(QString::fromUtf8(done) + QStringLiteral(" “") + name + QStringLiteral("”.")))
            << qPrintable(answer);
        EXPECT_TRUE(fixture.waitForLine(QStringLiteral("triggered:") + name))
            << qPrintable(fixture.lines().join(u'\n'));
    }
    EXPECT_EQ(fixture.lines().filter(QStringLiteral("triggered:")),
              (QStringList{QStringLiteral("triggered:Yeni"), QStringLiteral("triggered:Aç")}));
}

}  // namespace
}  // namespace tavlo::test
