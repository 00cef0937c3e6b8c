#include <gtest/gtest.h>
#include <QHash>

#include "AccessibleFixture.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// The fixture's window once it has registered its tree.
std::optional<platform::AccessibleElement> windowOf(platform::AtSpiAccessibility& accessibility, qint64 pid) {
    std::optional<platform::AccessibleElement> window;
    const bool found = QTest::qWaitFor(
        [&] {
            if (const auto application = accessibility.application(pid))
                window = accessibility.window(*application, 0, QString());
            return window.has_value();
        },
        20000);
    return found ? window : std::nullopt;
}

// Every element below `top` that has a name, by name, read as the assistant reads them.
QHash<QString, std::pair<platform::AccessibleElement, platform::AccessibleInfo>> namedElements(
    platform::AtSpiAccessibility& accessibility, const platform::AccessibleElement& top) {
    QHash<QString, std::pair<platform::AccessibleElement, platform::AccessibleInfo>> named;
    QList<platform::AccessibleElement> level{top};
    while (!level.isEmpty()) {
        const auto infos = accessibility.read(level);
        QList<platform::AccessibleElement> next;
        for (qsizetype i = 0; i < level.size(); ++i) {
            if (!infos.value(i)) continue;
            if (!infos[i]->name.isEmpty()) named.insert(infos[i]->name, {level.at(i), *infos[i]});
            next += infos[i]->children;
        }
        level = next;
    }
    return named;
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

    // A small window is read as it is.
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    const QString text = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
    EXPECT_EQ(text.section(QLatin1Char('\n'), 1).split(QLatin1Char('\n')).filter(QStringLiteral("button")),
              QStringList{QStringLiteral("2 button \"Kaydet\"")})
        << qPrintable(text);

    AccessibleFixture larger({QStringLiteral("--many"), QStringLiteral("8")});
    ASSERT_TRUE(larger.started());
    ASSERT_TRUE(windowOf(accessibility, larger.pid()));
    const QString list = reader.read(larger.pid(), larger.window(), QStringLiteral("Erişim"), 300);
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

// A GTK 3 window whose content is one label is read as it is.
TEST(AtSpiReadingTest, AGtk3WindowOfOneLabelIsReadAsItIs) {
    GtkWindowProcess window(3, QStringLiteral("org.example.Label"), QStringLiteral("Etiket"),
                            GtkWindowProcess::Content::Label);
    ASSERT_TRUE(window.waitUntilReady());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(windowOf(accessibility, window.processId()));
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    const QString text = reader.read(window.processId(), window.window(), QStringLiteral("Etiket"), 300);
    EXPECT_EQ(text, QStringLiteral("Window “Etiket”, read through Accessibility. Elements as id role \"name\" = "
                                   "\"value\"; use the ids with ui_action:\n0 text \"Yalnız etiket\""));
}

// The settings kit's controls as a screen reader finds them: a switch is a
// check box that says whether it is on.
TEST(AtSpiReadingTest, TheKitsControlsTellTheirRoleNameAndState) {
    AccessibleFixture fixture({QStringLiteral("--kit")});
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    const auto window = windowOf(accessibility, fixture.pid());
    ASSERT_TRUE(window);
    using Role = platform::AccessibleRole;
    struct Expected {
        const char* name;
        Role role;
        std::optional<bool> checked;
    };
    auto named = namedElements(accessibility, *window);
    for (const Expected& control :
         {Expected{"Açık anahtar", Role::CheckBox, true}, Expected{"Kapalı anahtar", Role::CheckBox, false},
          Expected{"Dil", Role::ComboBox, std::nullopt}, Expected{"Şehir adı", Role::TextField, std::nullopt},
          Expected{"Devam", Role::Button, std::nullopt}}) {
        SCOPED_TRACE(control.name);
        const auto found = named.constFind(QString::fromUtf8(control.name));
        ASSERT_NE(found, named.cend());
        const platform::AccessibleInfo& info = found->second;
        EXPECT_EQ(info.role, control.role);
        EXPECT_EQ(info.checked, control.checked);
        EXPECT_TRUE(info.enabled);
    }
    EXPECT_EQ(named.value(QStringLiteral("Açık anahtar")).second.description, QStringLiteral("Bir açıklama."));

    // Flipped through its action, the switch reads as checked.
    const platform::AccessibleElement off = named.value(QStringLiteral("Kapalı anahtar")).first;
    ASSERT_EQ(accessibility.perform(off, platform::AccessibleAction::Press), platform::ActionOutcome::Done);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto info = accessibility.read({off}).value(0);
            return info && info->checked == true;
        },
        5000));
}

// A window made mostly of a table and a tree is read cell by cell, each cell
// as a row, under its column headers.
TEST(AtSpiReadingTest, ListsTheCellsAndHeadersOfATableAndATree) {
    AccessibleFixture fixture({QStringLiteral("--table")});
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(windowOf(accessibility, fixture.pid()));
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
    const QStringList lines = list.split(QLatin1Char('\n'));
    for (const char* ending :
         {" heading \"Ad\"", " heading \"Şehir\"", " row \"Ayşe\"", " row \"Ankara\"", " row \"Mehmet\"",
          " row \"İzmir\"", " heading \"Dosya\"", " row \"rapor.pdf\"", " row \"2 MB\""}) {
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                                [&](const QString& line) { return line.endsWith(QString::fromUtf8(ending)); }))
            << ending << '\n'
            << qPrintable(list);
    }
}

}  // namespace
}  // namespace tavlo::test
