#include <gtest/gtest.h>

#include <QDir>

#include "app/ShellLiveTools.h"
#include "support/ApplicationsTree.h"
#include "support/AwaitTask.h"
#include "support/LateFailingOpener.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

// The conversation's folder and page openings on the real desktop, whose only opener of them starts and then ends
// with an error: neither counts as opened.
TEST(ShellLiveTools, AnOpenerThatEndsWithAnErrorAfterItsStartOpensNothing) {
    tavlo::test::TemporaryEnvironment environment;
    const tavlo::test::ApplicationsTree tree{environment};
    const tavlo::test::LateFailingOpener opener{environment, tree, "x-scheme-handler/https;inode/directory;"};
    // A folder: its type needs no MIME database, which this private desktop lacks.
    const QString folder = environment.path() + "/İndirilenler";
    ASSERT_TRUE(QDir().mkpath(folder));
    ShellLiveTools tools;
    const struct {
        const char* name;
        std::function<QCoro::Task<bool>()> open;
    } cases[] = {
        {"a folder", [&] { return tools.openFolder(folder); }},
        {"a page in the default browser",
         [&] { return tools.openUrl(QUrl(QStringLiteral("https://example.com")), std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener.forget();
        EXPECT_FALSE(tavlo::test::await(c.open()));
        EXPECT_TRUE(opener.started()) << "the opener started before it failed";
    }
}

}  // namespace
}  // namespace tavlo::app
