#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "SettingsFixture.h"
#include "settings/NotificationSettingsGroup.h"
#include "support/AtSpiSignalLog.h"
#include "support/SkipsByDesign.h"

namespace tavlo::settings {
namespace {

// A group opened or closed is told on the accessibility bus as its header's expanded state, which a screen reader
// keeps as it was last told: without it the opened group goes on being heard as collapsed.
TEST(NotificationSettingsGroupTest, OpeningAndClosingIsToldOnTheBusWhereAScreenReaderListens) {
    ::tavlo::test::AtSpiSignalLog bus;
    if (!bus.listening())
        GTEST_SKIP() << tavlo::test::kSkipsByDesign << "no accessibility bus: tavlo_settings_screen_reader_tests";
    NotificationSettingsGroup group(QStringLiteral("Sesler"), QStringLiteral("bell"), QString(),
                                    [] { return QList<QWidget*>{new QLabel(QStringLiteral("içerik"))}; });
    group.show();
    QAbstractButton& header = *group.header();
    header.click();
    ASSERT_TRUE(group.expanded());
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 1)) << "the opening was not told";
    header.click();
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 0)) << "the closing was not told";
}

// Tab goes from an opened group's header into its content, not past every other group's header first.
TEST(NotificationSettingsGroupTest, TabGoesFromTheOpenedHeaderIntoItsContent) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    QPushButton* inside = nullptr;
    auto* first = new NotificationSettingsGroup(QStringLiteral("Birinci"), QStringLiteral("bell"), QString(), [&] {
        inside = new QPushButton(QStringLiteral("İçerideki"));
        return QList<QWidget*>{inside};
    });
    auto* second = new NotificationSettingsGroup(QStringLiteral("İkinci"), QStringLiteral("bell"), QString(),
                                                 [] { return QList<QWidget*>{}; });
    column->addWidget(first);
    column->addWidget(second);
    page.show();
    first->header()->click();
    ASSERT_NE(inside, nullptr);
    const auto nextTabStop = [](QWidget* from) {
        for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible()) return next;
        return from;
    };
    EXPECT_EQ(nextTabStop(first->header()), inside);
    EXPECT_EQ(nextTabStop(inside), second->header());
}

// The page's buttons are heard with what they act on, not as a bare verb.
TEST(NotificationSettingsGroupTest, ThePagesButtonsAreNamedWithWhatTheyActOn) {
    test::SettingsFixture f(SettingsPage::notifications);
    EXPECT_EQ(f.find<QAbstractButton>(QStringLiteral("playSound"))->accessibleName(), "Bildirim sesini çal");
    EXPECT_EQ(f.find<QAbstractButton>(QStringLiteral("openHistory"))->accessibleName(), "Bildirim geçmişini aç");
}

}  // namespace
}  // namespace tavlo::settings
