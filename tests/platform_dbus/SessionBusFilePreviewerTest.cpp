#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include <optional>

#include "platform/linux/SessionBusFilePreviewer.h"
#include "support/DBusMock.h"

namespace tavlo::platform {
namespace {

// A file manager's previewer on the private session bus, played by dbusmock.
class FakePreviewer {
public:
    FakePreviewer(const QString& name, const QString& signature)
        : path_(u'/' + QString(name).replace(u'.', u'/')),
          mock(test::DBusMock::Bus::session, {name, path_, name}, name) {
        ok = mock.ok() && mock.call(path_, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                                    {name, QStringLiteral("ShowFile"), signature, QString(), QString()})
                                  .type() == QDBusMessage::ReplyMessage;
    }

    // The first argument of every ShowFile call, in order.
    QStringList shownUris() {
        QStringList uris;
        for (const QVariantList& arguments : mock.methodCalls(path_, QStringLiteral("ShowFile")))
            if (!arguments.isEmpty()) uris.append(arguments.first().toString());
        return uris;
    }

private:
    QString path_;

public:
    test::DBusMock mock;
    bool ok = false;
};

// Asks for a preview and waits for the answer.
std::optional<bool> previewed(const QString& path) {
    std::optional<bool> answer;
    QObject context;
    SessionBusFilePreviewer::shared().preview(path, &context, [&answer](bool shown) { answer = shown; });
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000)) << "no answer to the preview";
    return answer;
}

TEST(SessionBusFilePreviewer, WithoutAPreviewerOnTheBusNothingIsShown) {
    EXPECT_EQ(previewed(QStringLiteral("/tmp/rapor.pdf")), false);
}

TEST(SessionBusFilePreviewer, CurrentPreviewerGetsTheFilesUri) {
    FakePreviewer previewer(QStringLiteral("org.gnome.NautilusPreviewer2"), QStringLiteral("ssb"));
    ASSERT_TRUE(previewer.ok);
    EXPECT_EQ(previewed(QStringLiteral("/tmp/Çeyrek raporu.pdf")), true);
    EXPECT_EQ(previewer.shownUris(), QStringList{QStringLiteral("file:///tmp/%C3%87eyrek%20raporu.pdf")});
}

TEST(SessionBusFilePreviewer, OlderPreviewerIsAskedWhenTheCurrentOneIsMissing) {
    FakePreviewer previewer(QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("sib"));
    ASSERT_TRUE(previewer.ok);
    EXPECT_EQ(previewed(QStringLiteral("/tmp/a.png")), true);
    EXPECT_EQ(previewer.shownUris(), QStringList{QStringLiteral("file:///tmp/a.png")});
}

}  // namespace
}  // namespace tavlo::platform
