#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "pocket/PocketActions.h"
#include "support/BuildPaths.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

// The strip's drawer popover, shown on the X server with two items of its drawer.
class DrawerItemPressTest : public ::testing::Test, public test::VudeFixture {
protected:
    DrawerItemPressTest() {
        drawer = *pocket.createDrawer(QStringLiteral("Proje"));
        pocket.add(QStringLiteral("Toplantı notu"), drawer);
        pocket.add(QStringLiteral("Alışveriş listesi"), drawer);
        view = std::make_unique<ZiboVudeDrawer>(VudeDrawerServices{pocket, actions, workspace, model, bus, [] {}},
                                                drawer, QStringLiteral("Proje"));
        view->show();
    }

    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{pocket, {workspace, clipboard, thumbnails}};
    QString drawer;
    std::unique_ptr<ZiboVudeDrawer> view;
};

// A screen reader's press on an item, over the accessibility bus, opens it as a click does: a text is copied.
TEST_F(DrawerItemPressTest, AScreenReadersPressOnAnItemOpensIt) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    // The screen reader's script lies beside the other toolkit's window every test program is given.
    const QDir support = QFileInfo(QString::fromUtf8(tavlo::build_paths::kGtkFixture)).dir();
    reader.start(support.filePath(QStringLiteral("press-list-item.py")),
                 {QString::number(QCoreApplication::applicationPid()), QStringLiteral("Çekmecedeki öğeler"),
                  QStringLiteral("Alışveriş listesi")});
    QString said;
    // The reader's calls are answered by this process's event loop, which runs while the test waits.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += QString::fromUtf8(reader.readAll());
            return reader.state() == QProcess::NotRunning;
        },
        30000));
    said += QString::fromUtf8(reader.readAll());
    EXPECT_EQ(reader.exitCode(), 0) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("pressed Alışveriş listesi"))) << qPrintable(said);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard.text() == QStringLiteral("Alışveriş listesi"); }, 20000))
        << "the clipboard holds " << qPrintable(clipboard.text().value_or(QString()));
}

}  // namespace
}  // namespace tavlo::vude::views
