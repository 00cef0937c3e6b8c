#include <gtest/gtest.h>


#include "AccessibleFixture.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

// The fixture's window once it has registered its tree.
std::optional<platform::AccessibleElement> windowOf(platform::AtSpiAccessibility& accessibility, qint64 pid) {
    std::optional<platform::AccessibleElement> window;
    const bool found = QTest::qWaitFor(
        [&] {
            if (const auto application = accessibility.application(pid))
                window = accessibility.frontWindow(*application);
            return window.has_value();
        },
        20000);
    return found ? window : std::nullopt;
}

TEST(AtSpiReadingTest, TheAccessibilityBusAnswers) {
    platform::AtSpiAccessibility accessibility;
    EXPECT_TRUE(accessibility.available());
}

TEST(AtSpiReadingTest, ReadsTheFixturesButtonAndLineEdit) {
    AccessibleFixture fixture;
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    const auto window = windowOf(accessibility, fixture.pid());
    ASSERT_TRUE(window);
    const auto windowInfo = accessibility.read({*window}).value(0);
    ASSERT_TRUE(windowInfo);
    EXPECT_EQ(windowInfo->name, QStringLiteral("Erişim"));
    ASSERT_TRUE(windowInfo->frame);
    EXPECT_GT(windowInfo->frame->width(), 50);

    // A small window lists fewer than six elements; a dialog flag is all that would pass it.
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    const QString text = reader.read(fixture.pid(), QStringLiteral("Erişim"), 300);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Accessibility shows nothing useful in “Erişim”."))) << qPrintable(text);

    AccessibleFixture larger({QStringLiteral("--many"), QStringLiteral("8")});
    ASSERT_TRUE(larger.started());
    ASSERT_TRUE(windowOf(accessibility, larger.pid()));
    const QString list = reader.read(larger.pid(), QStringLiteral("Erişim"), 300);
    const QStringList lines = list.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 10) << qPrintable(list);
    EXPECT_EQ(lines[0], QStringLiteral("Window “Erişim”, read through Accessibility. Elements as id role \"name\" = "
                                       "\"value\"; use the ids with ui_action:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("0 text \"Adını yaz\""))) << qPrintable(list);
    EXPECT_TRUE(lines.contains(QStringLiteral("1 text field \"Ad\" [focused]")) ||
                lines.contains(QStringLiteral("1 text field \"Ad\"")))
        << qPrintable(list);
    EXPECT_TRUE(lines.contains(QStringLiteral("2 button \"Kaydet\""))) << qPrintable(list);
    EXPECT_TRUE(lines.contains(QStringLiteral("10 button \"B7\""))) << qPrintable(list);
    const auto table = reader.table();
    EXPECT_EQ(table.pid, larger.pid());
    EXPECT_EQ(table.entries.size(), 11);
}

}  // namespace
}  // namespace tavlo::test
