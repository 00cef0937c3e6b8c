#include <gtest/gtest.h>
#include <QWidget>

#include "ShellFakes.h"
#include "app/placeholders/PlaceholderWelcome.h"
#include "core/Localization.h"

namespace tavlo::app::placeholders {
namespace {

// Speaks English for one test and Turkish again afterwards, whatever happens.
struct InEnglish {
    InEnglish() { core::Localization::shared().setLanguage(QStringLiteral("en")); }
    ~InEnglish() { core::Localization::shared().setLanguage(QStringLiteral("tr")); }
};

TEST(PlaceholderWelcome, OneFixedWindowInTheInterfaceLanguageKeptWhereItWasWhenClosed) {
    test::CallLog log;
    test::RecordingAccount account(log);
    PlaceholderWelcome welcome(account);
    welcome.close();  // nothing to hide yet
    EXPECT_EQ(welcome.window(), nullptr);

    {
        InEnglish english;
        welcome.show();
    }
    QWidget* window = welcome.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zibo Vude — First hello"));
    EXPECT_EQ(window->minimumSize(), QSize(920, 660));
    EXPECT_EQ(window->maximumSize(), QSize(920, 660));

    window->move(40, 30);
    welcome.close();
    EXPECT_FALSE(window->isVisible());
    welcome.show();
    EXPECT_EQ(welcome.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(log.take(), (QStringList{"account.restore", "account.restore"}));
}

}  // namespace
}  // namespace tavlo::app::placeholders
