#include <QMimeData>
#include <QSignalSpy>

#include "core/Uuid.h"

#include "PocketFixture.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketMachine.h"

namespace tavlo::pocket {
namespace {

class PocketItemTest : public PocketFixture {
protected:
    PocketMachine here() const {
        return {deviceID(),
                platform::ApplicationFolders({environment.homeDir() + QStringLiteral("/.local/share/applications")})};
    }
    QString writeApplication(const QString& name) {
        return writeFile(environment.homeDir() + QStringLiteral("/.local/share/applications/") + name,
                         "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
    }
};

TEST_F(PocketItemTest, TextBecomesLinkFileOrTextAsItReads) {
    const QString file = outside(QStringLiteral("rapor.pdf"));
    struct Case {
        QString text;
        std::optional<PocketItem::Kind> kind;
        QString value;
    };
    const QList<Case> cases = {
        {QStringLiteral("  \n\t "), std::nullopt, {}},
        {QStringLiteral("  https://www.Example.com/a?b=1  "), PocketItem::Kind::Url,
         QStringLiteral("https://www.Example.com/a?b=1")},
        {QStringLiteral("ftp://example.com/x"), PocketItem::Kind::Text, QStringLiteral("ftp://example.com/x")},
        {QStringLiteral("mailto:a@b.c"), PocketItem::Kind::Text, QStringLiteral("mailto:a@b.c")},
        {QStringLiteral("https:///nohost"), PocketItem::Kind::Text, QStringLiteral("https:///nohost")},
        {QUrl::fromLocalFile(file).toString(), PocketItem::Kind::File, file},
        {QStringLiteral(" Merhaba\ndünya "), PocketItem::Kind::Text, QStringLiteral("Merhaba\ndünya")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto item = here().itemFromText(c.text, clock.now());
        ASSERT_EQ(item.has_value(), c.kind.has_value());
        if (!item) continue;
        EXPECT_EQ(item->kind, *c.kind);
        EXPECT_EQ(item->value, c.value);
        EXPECT_EQ(item->addedAt, clock.now());
    }
    const auto longText = here().itemFromText(QString(100001, u'a'), clock.now());
    EXPECT_EQ(longText->value.size(), 100000);
    // Emoji with a skin tone are one character each and are never split.
    const QString wave = QStringLiteral("👋🏽");
    const auto emoji = here().itemFromText(wave.repeated(100001), clock.now());
    EXPECT_EQ(emoji->value, wave.repeated(100000));
}

TEST_F(PocketItemTest, FileAddressesAreStandardizedAndMustExist) {
    const QString file = outside(QStringLiteral("a.txt"));
    const QUrl dotted = QUrl::fromLocalFile(environment.path() + QStringLiteral("/outside/../outside/./a.txt"));
    const auto item = here().itemFromUrl(dotted, clock.now());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->value, file);
    EXPECT_EQ(item->fileDeviceID, deviceID());
    EXPECT_FALSE(item->applicationID);
    EXPECT_FALSE(here().itemFromUrl(QUrl::fromLocalFile(environment.path() + "/missing"), clock.now()));
    EXPECT_FALSE(here().itemFromUrl(QUrl(QStringLiteral("ssh://host/x")), clock.now()));

    const QString application = writeApplication(QStringLiteral("org/editor.desktop"));
    const auto app = here().itemFromUrl(QUrl::fromLocalFile(application), clock.now());
    EXPECT_EQ(app->applicationID, QStringLiteral("org-editor.desktop"));
    EXPECT_EQ(app->kindLabel(), QStringLiteral("Uygulama"));
    EXPECT_EQ(here().localPath(*app), application);
}

TEST_F(PocketItemTest, LocalPathFollowsApplicationThenThisMachineThenRecordingMachine) {
    PocketItem item = PocketItem::made(PocketItem::Kind::File, QStringLiteral("/elsewhere/a.pdf"), clock.now());
    EXPECT_EQ(here().localPath(item), QStringLiteral("/elsewhere/a.pdf"));
    item.fileDeviceID = QStringLiteral("OTHER");
    EXPECT_FALSE(here().localPath(item));
    item.localLocations = QMap<QString, QString>{{deviceID(), QStringLiteral("/here/a.pdf")}};
    EXPECT_EQ(here().localPath(item), QStringLiteral("/here/a.pdf"));
    item.applicationID = QStringLiteral("gone.desktop");
    EXPECT_FALSE(here().localPath(item));
}

TEST_F(PocketItemTest, TitlesAndKindLabels) {
    struct Case {
        PocketItem::Kind kind;
        QString value;
        std::optional<QString> displayName;
        QString title;
    };
    const QList<Case> cases = {
        {PocketItem::Kind::File, QStringLiteral("/a/b/rapor.pdf"), std::nullopt, QStringLiteral("rapor.pdf")},
        {PocketItem::Kind::File, QStringLiteral("/a/b/rapor.pdf"), QString(), QStringLiteral("rapor.pdf")},
        {PocketItem::Kind::File, QStringLiteral("/a/b/rapor.pdf"), QStringLiteral("Rapor"), QStringLiteral("Rapor")},
        // Direction overrides and isolates, in a file's name or a name from the account, are not obeyed: the row
        // shows the letters in the order they are stored.
        {PocketItem::Kind::File, QStringLiteral("/a/fatura-\u202Efdp.desktop"), std::nullopt,
         QStringLiteral("fatura-fdp.desktop")},
        {PocketItem::Kind::File, QStringLiteral("/a/b/x"), QStringLiteral("\u2067Fatura\u2069.\u202Dpdf\u202C\u200B"),
         QStringLiteral("Fatura.pdf")},
        {PocketItem::Kind::Text, QStringLiteral("not\u202Bsıra\u202A\u2068iç\u2069\u2066"), std::nullopt,
         QStringLiteral("notsıraiç")},
        {PocketItem::Kind::Url, QStringLiteral("https://www.example.com/x"), std::nullopt,
         QStringLiteral("example.com")},
        {PocketItem::Kind::Url, QStringLiteral("not a url"), std::nullopt, QStringLiteral("Bağlantı")},
        {PocketItem::Kind::Text, QString(40, u'k') + QStringLiteral("\nikinci"), std::nullopt, QString(36, u'k')},
        {PocketItem::Kind::Text, QStringLiteral("bir\u2028iki"), std::nullopt, QStringLiteral("bir")},
        {PocketItem::Kind::Text, QStringLiteral("\nbaşlıksız"), std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        PocketItem item = PocketItem::made(c.kind, c.value, clock.now());
        item.displayName = c.displayName;
        EXPECT_EQ(item.title(), c.title) << c.value.toStdString();
    }
    EXPECT_EQ((PocketDrawer{QStringLiteral("d"), QStringLiteral("Arşiv\u202Efdp")}.title()),
              QStringLiteral("Arşivfdp"));
    QDir().mkpath(environment.path() + "/folder.APP");
    EXPECT_EQ(PocketItem::made(PocketItem::Kind::File, environment.path() + "/folder.APP", {}).kindLabel(),
              QStringLiteral("Klasör"));
    EXPECT_EQ(PocketItem::made(PocketItem::Kind::File, environment.path() + "/none", {}).kindLabel(),
              QStringLiteral("Dosya"));
    EXPECT_EQ(PocketItem::made(PocketItem::Kind::Url, "https://a.b", {}).kindLabel(), QStringLiteral("Bağlantı"));
    EXPECT_EQ(PocketItem::made(PocketItem::Kind::Text, "x", {}).kindLabel(), QStringLiteral("Metin"));
}

TEST_F(PocketItemTest, DeviceIdentifierIsMadeOnceAndThenOnlyRead) {
    QSignalSpy changes(preferences.get(), &core::Preferences::changed);
    const QString first = PocketStore::deviceID(*preferences);
    const QString second = PocketStore::deviceID(*preferences);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(core::parseUuid(first));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PocketItemTest, DropsPreferAddressesOverTextAndIgnoreBlankText) {
    QMimeData both;
    both.setUrls({QUrl::fromLocalFile("/tmp/a"), QUrl("https://example.com")});
    both.setText(QStringLiteral("text"));
    const auto urls = PocketDrop::read(both);
    ASSERT_TRUE(urls);
    EXPECT_EQ(std::get<QList<QUrl>>(urls->payload).size(), 2);

    QMimeData blank;
    blank.setText(QStringLiteral("  \n"));
    EXPECT_FALSE(PocketDrop::read(blank));
    QMimeData text;
    text.setText(QStringLiteral(" not trimmed "));
    EXPECT_EQ(std::get<QString>(PocketDrop::read(text)->payload), QStringLiteral(" not trimmed "));
}

TEST_F(PocketItemTest, DragDataCarriesTheItemOnlyWithinThisProcess) {
    const PocketItem text = PocketItem::made(PocketItem::Kind::Text, QStringLiteral("Merhaba"), clock.now());
    const auto drag = dragMimeData(text);
    EXPECT_EQ(draggedItemID(*drag), text.id);
    EXPECT_EQ(drag->data(kUtf8TextType), QByteArray("Merhaba"));
    EXPECT_EQ(drag->data(kPocketItemType), core::uuidText(text.id).toUtf8());
    EXPECT_EQ(drag->data(kPocketItemType).size(), 36);

    // The same bytes from elsewhere (another program's drag) are not honoured.
    QMimeData foreign;
    foreign.setData(kPocketItemType, drag->data(kPocketItemType));
    EXPECT_FALSE(draggedItemID(foreign));

    const auto link = dragMimeData(PocketItem::made(PocketItem::Kind::Url, QStringLiteral("bad url"), {}));
    EXPECT_EQ(link->urls(), QList<QUrl>{QUrl(QStringLiteral("about:blank"))});
    const auto file = dragMimeData(PocketItem::made(PocketItem::Kind::File, QStringLiteral("/tmp/a b"), {}));
    EXPECT_EQ(file->data(kUriListType).trimmed(), QByteArray("file:///tmp/a%20b"));
}

}  // namespace
}  // namespace tavlo::pocket
