#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/linux/QtClipboard.h"

namespace tavlo::platform {
namespace {

// Under the offscreen platform QClipboard keeps its content in the process.
TEST(QtClipboardContent, WritesAddressesAndTextAsOneItemAndClearsForNothing) {
    QtClipboard clipboard;
    const qint64 before = clipboard.changeCount();
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/rapor.pdf")),
                           QUrl(QStringLiteral("https://a.example"))};

    clipboard.setContent({urls, QStringLiteral("not\nhttps://a.example")});

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), urls);
    EXPECT_TRUE(data->formats().contains(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->text(), QStringLiteral("not\nhttps://a.example"));
    EXPECT_EQ(clipboard.changeCount(), before) << "our own write is not a change";

    clipboard.setContent({});
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data == nullptr || data->formats().isEmpty());
    EXPECT_EQ(clipboard.changeCount(), before);
}

}  // namespace
}  // namespace tavlo::platform
