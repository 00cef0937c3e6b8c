#include "PocketActionsFixture.h"

namespace tavlo::pocket {
namespace {

using PocketCopyingTest = PocketActionsFixture;

TEST_F(PocketCopyingTest, OneItemTravelsInItsOwnForms) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    actions.copy(fileItem(path));
    EXPECT_EQ(clipboard.content(), (platform::ClipboardContent{{QUrl::fromLocalFile(path)}, std::nullopt}));
    EXPECT_EQ(clipboard.formats(), QStringList{QStringLiteral("text/uri-list")});

    actions.copy(PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://a.example/x"), clock.now()));
    EXPECT_EQ(clipboard.content(), (platform::ClipboardContent{{QUrl(QStringLiteral("https://a.example/x"))},
                                                               QStringLiteral("https://a.example/x")}));
    EXPECT_EQ(clipboard.formats(), (QStringList{QStringLiteral("text/uri-list"), QStringLiteral("text/plain")}));
}

TEST_F(PocketCopyingTest, CopyAllTakesEveryDrawerInStoredOrder) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    const QString home = *store->createDrawer(QStringLiteral("Ev"));
    const QString path = outside(QStringLiteral("fatura.pdf"));
    ASSERT_EQ(store->add(QStringLiteral("ilk not"), QStringLiteral("inbox")), 1);
    ASSERT_EQ(store->add(QStringLiteral("https://is.example"), work), 1);
    ASSERT_EQ(store->add(QList<QUrl>{QUrl::fromLocalFile(path)}, home), 1);
    // New items go first, so the stored order is the file, the link, the text.
    ASSERT_EQ(store->items().first().kind, PocketItem::Kind::File);
    const QString placed = store->items().first().value;

    actions.copyAll();

    EXPECT_EQ(clipboard.content(),
              (platform::ClipboardContent{{QUrl::fromLocalFile(placed), QUrl(QStringLiteral("https://is.example"))},
                                          QStringLiteral("https://is.example\nilk not")}));
}

TEST_F(PocketCopyingTest, CopyAllOfNothingEmptiesTheClipboard) {
    clipboard.setText(QStringLiteral("önceki"));
    actions.copyAll();
    EXPECT_TRUE(clipboard.content().isEmpty());
    EXPECT_TRUE(clipboard.formats().isEmpty());
    EXPECT_FALSE(clipboard.text());
}

}  // namespace
}  // namespace tavlo::pocket
