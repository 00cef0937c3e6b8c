#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "platform/linux/QtClipboard.h"
#include "support/BuildPaths.h"

namespace tavlo::platform {
namespace {

// What another X client reads from the clipboard in the format.
QByteArray readElsewhere(const QString& format) {
    QProcess reader;
    reader.start(QString::fromUtf8(tavlo::build_paths::kClipboardOwner), {QStringLiteral("read"), format});
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 15000));
    return reader.readAllStandardOutput();
}

// X11 holds one clipboard item: several things copied at once are one
// address list plus one text, which another program reads as such.
TEST(ClipboardContentX11, AnotherProgramReadsTheAddressListAndTheJoinedText) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    QtClipboard clipboard;
    clipboard.setContent({{QUrl::fromLocalFile(QStringLiteral("/tmp/Çeyrek raporu.pdf")),
                           QUrl(QStringLiteral("https://haber.example/a"))},
                          QStringLiteral("https://haber.example/a\nilk not")});

    EXPECT_EQ(readElsewhere(QStringLiteral("text/uri-list")),
              QByteArray("file:///tmp/%C3%87eyrek%20raporu.pdf\r\nhttps://haber.example/a\r\n"));
    for (const QString& format : {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")}) {
        EXPECT_EQ(QString::fromUtf8(readElsewhere(format)), QStringLiteral("https://haber.example/a\nilk not"))
            << format.toStdString();
    }
}

}  // namespace
}  // namespace tavlo::platform
