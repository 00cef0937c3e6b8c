#include <gtest/gtest.h>

#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// GTK windows read, listed and clicked as Qt ones are. GTK 4 marks only its
// window "showing", names roles its own way, has no "enabled" state and gives
// places within its window; GTK 3 is the toolkit most programs still use.
TEST(OtherToolkitsTest, ReadsListsAndClicksGtkWindows) {
    for (const int gtk : {4, 3}) {
        SCOPED_TRACE(gtk);
        GtkWindowProcess window(gtk, QStringLiteral("org.example.Form"), QStringLiteral("Form"));
        ASSERT_TRUE(window.waitUntilReady());
        platform::AtSpiAccessibility accessibility;
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
        assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);

        const QStringList lines =
            reader.read(window.processId(), window.window(), QStringLiteral("Form"), 300).split(u'\n');
        const QString list = lines.join(u'\n');
        const auto listed = [&](const QString& ending) {
            return std::any_of(lines.cbegin(), lines.cend(),
                               [&](const QString& line) { return line.endsWith(ending); });
        };
        EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Window “Form”, read through Accessibility.")))
            << qPrintable(list);
        EXPECT_TRUE(listed(QStringLiteral(" text \"Ad\""))) << qPrintable(list);
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
            return line.contains(QStringLiteral(" text field"));
        })) << qPrintable(list);
        EXPECT_TRUE(listed(QStringLiteral(" checkbox \"Hatırla\" = \"off\""))) << qPrintable(list);
        EXPECT_TRUE(listed(QStringLiteral(" button \"Kaydet\""))) << qPrintable(list);
        EXPECT_TRUE(listed(QStringLiteral(" button \"Vazgeç\""))) << qPrintable(list);
        EXPECT_TRUE(listed(QStringLiteral(" button \"Sil\" [disabled]"))) << qPrintable(list);

        const auto entries = reader.table().entries;
        const auto save =
            std::find_if(entries.cbegin(), entries.cend(), [](const auto& entry) { return entry.name == u"Kaydet"; });
        ASSERT_NE(save, entries.cend());
        DesktopElementActions desktop(reader);
        ASSERT_TRUE(desktop.ready());
        // Clicked by the pointer at the place read: it must land on the button.
        EXPECT_TRUE(actOnWorker(desktop.actions(), int(save - entries.cbegin()), QStringLiteral("click"), {}, false,
                                QStringLiteral("Kaydet"))
                        .startsWith(QStringLiteral("Clicked “Kaydet”.")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
            << qPrintable(window.clicks().join(u','));
    }
}

// GTK 3's tree view gives no row elements: its cells and column headers are
// read one by one.
TEST(OtherToolkitsTest, ListsTheCellsAndHeadersOfAGtkTreeView) {
    GtkWindowProcess window(3, QStringLiteral("org.example.People"), QStringLiteral("Kişiler"),
                            GtkWindowProcess::Content::FormAndTable);
    ASSERT_TRUE(window.waitUntilReady());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    const QString list = reader.read(window.processId(), window.window(), QStringLiteral("Kişiler"), 300);
    const QStringList lines = list.split(u'\n');
    for (const char* ending : {" heading \"Ad\"", " heading \"Şehir\"", " row \"Ayşe\"", " row \"Ankara\"",
                               " row \"Mehmet\"", " row \"İzmir\""}) {
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                                [&](const QString& line) { return line.endsWith(QString::fromUtf8(ending)); }))
            << ending << '\n'
            << qPrintable(list);
    }
}

}  // namespace
}  // namespace tavlo::test
