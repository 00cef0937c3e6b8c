#include <gtest/gtest.h>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include "island/MokuShelf.h"
#include "platform/linux/ProgramFileTools.h"
#include "platform/linux/QtClipboard.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketFixture.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/ShelfCommands.h"

namespace tavlo::surfaces {
namespace {

class ShelfTextX11Test : public pocket::PocketFixture {};

// A picture of Turkish text, as a screenshot of a document would hold it.
QString writeTextImage(const QString& path) {
    QImage picture(900, 220, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(30, 20, 860, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Çekmece güncellendi"));
    painter.drawText(QRect(30, 110, 860, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Şirket ışığı açık"));
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

TEST_F(ShelfTextX11Test, RecognisedTurkishTextReachesAnotherProgramsClipboard) {
    QStringList log;
    test::RecordingControls controls(log);
    auto drawers = makeStore(false);
    island::MokuShelf shelf(*preferences, *drawers);
    platform::MemoryWorkspace workspace;
    platform::QtClipboard clipboard;
    platform::ProgramFileTools fileTools;
    ShelfCommands commands(shelf, controls, workspace, clipboard, fileTools);

    shelf.add({QUrl::fromLocalFile(writeTextImage(environment.path() + QStringLiteral("/outside/metin.png")))});
    commands.recognizeText(shelf.items().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty(); }, 60000));
    EXPECT_EQ(log, QStringList{"toast Metin kopyalandı"});

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // This program owns the clipboard, so its loop must run while xclip asks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
    const QString pasted = QString::fromUtf8(xclip.readAllStandardOutput());
    EXPECT_TRUE(pasted.contains(QStringLiteral("Çekmece"))) << pasted.toStdString();
    EXPECT_TRUE(pasted.contains(QStringLiteral("güncellendi"))) << pasted.toStdString();
    EXPECT_TRUE(pasted.contains(QStringLiteral("Şirket"))) << pasted.toStdString();
    EXPECT_EQ(pasted.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2) << "one line per line of text";
}

}  // namespace
}  // namespace tavlo::surfaces
