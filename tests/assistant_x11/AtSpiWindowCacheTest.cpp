#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

#include "AccessibleFixture.h"
#include "ForwardingAccessibility.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// The real accessibility with every window read element by element, as
// before applications were asked for whole windows.
using ElementByElement = ForwardingAccessibility;

// Counts the requests the accessibility bus carries to one application, as
// a bus monitor (dbus-monitor) sees them. Each count waits for a marking
// request of its own to come through, so everything sent before it is in.
class BusRequestsTo {
public:
    explicit BusRequestsTo(const QString& service) : service_(service) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        const QString address = reply.arguments().value(0).toString();
        connection_ = QDBusConnection::connectToBus(address, kName);
        monitor_.start(
            QStringLiteral("dbus-monitor"),
            {QStringLiteral("--address"), address, QStringLiteral("type='method_call',destination='%1'").arg(service)});
        // A monitor gives up its own name once it watches.
        watching_ = QTest::qWaitFor(
            [&] {
                output_ += QString::fromUtf8(monitor_.readAllStandardOutput());
                return output_.contains(QStringLiteral("member=NameLost"));
            },
            20000);
    }
    ~BusRequestsTo() {
        monitor_.kill();
        monitor_.waitForFinished();
        QDBusConnection::disconnectFromBus(kName);
    }

    // The requests to the application so far, or those of one method
    // (`member`), the marking ones left out; none when the monitor never saw
    // the mark.
    std::optional<int> count(const QString& member = {}) {
        if (!watching_) return std::nullopt;
        const QString mark = QStringLiteral("/tavlo/test/mark%1").arg(++marks_);
        connection_.send(QDBusMessage::createMethodCall(service_, mark, QStringLiteral("org.freedesktop.DBus.Peer"),
                                                        QStringLiteral("Ping")));
        if (!QTest::qWaitFor(
                [&] {
                    output_ += QString::fromUtf8(monitor_.readAllStandardOutput());
                    return output_.contains(QStringLiteral("path=") + mark + u';');
                },
                20000)) {
            return std::nullopt;
        }
        int requests = 0;
        for (const QStringView line : QStringView(output_).split(u'\n')) {
            if (line.startsWith(u"method call") && !line.contains(u"path=/tavlo/test/mark") &&
                (member.isEmpty() || line.endsWith(QStringLiteral("member=") + member))) {
                ++requests;
            }
        }
        return requests;
    }

private:
    static inline const QString kName = QStringLiteral("tavlo-test-bus-requests");
    QString service_;
    QDBusConnection connection_{kName};
    QProcess monitor_;
    QString output_;
    int marks_ = 0;
    bool watching_ = false;
};

struct WindowRead {
    QString text;
    QList<assistant::tools::WindowReader::Entry> entries;
};

WindowRead readWindow(platform::Accessibility& accessibility, qint64 pid, quint32 window, const QString& title) {
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    WindowRead read;
    read.text = reader.read(pid, window, title, 300);
    read.entries = reader.table().entries;
    return read;
}

// A GTK 3 window comes whole in one answer of its application, which it is
// asked over its own connection; GTK 4 caches only what was asked for and
// GTK 3 creates its tree view's cells only when asked, so those are read
// element by element. Either way the list is the one an element-by-element
// walk gives.
TEST(AtSpiWindowCacheTest, ReadsAWindowAsTheElementWalkDoesWithFewRequestsOverTheBus) {
    constexpr int kExtraButtons = 60;
    for (const int gtk : {3, 4}) {
        SCOPED_TRACE(gtk);
        GtkWindowProcess window(gtk, QStringLiteral("org.example.Many"), QStringLiteral("Çok"),
                                GtkWindowProcess::Content::FormAndTable, kExtraButtons);
        ASSERT_TRUE(window.waitUntilReady());
        platform::AtSpiAccessibility accessibility;
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
        const QString service = accessibility.application(window.processId())->service;
        BusRequestsTo requestsTo(service);
        const auto beforeWhole = requestsTo.count();
        ASSERT_TRUE(beforeWhole);

        // Whole first: GTK 4 has then cached only what its window reported on showing.
        const WindowRead whole = readWindow(accessibility, window.processId(), window.window(), QStringLiteral("Çok"));
        const auto afterWhole = requestsTo.count();
        ElementByElement elementByElement(accessibility);
        const WindowRead walked =
            readWindow(elementByElement, window.processId(), window.window(), QStringLiteral("Çok"));
        const auto afterWalk = requestsTo.count();
        ASSERT_TRUE(afterWhole && afterWalk);

        EXPECT_GT(walked.entries.size(), kExtraButtons + 5) << qPrintable(walked.text);
        EXPECT_EQ(whole.text, walked.text);
        ASSERT_EQ(whole.entries.size(), walked.entries.size());
        for (qsizetype i = 0; i < whole.entries.size(); ++i) {
            EXPECT_EQ(whole.entries.at(i).element, walked.entries.at(i).element) << i;
        }
        if (gtk == 3) {
            EXPECT_TRUE(walked.text.contains(QStringLiteral(" row \"Ayşe\""))) << qPrintable(walked.text);
            // Seven requests an element for the walk; the whole read asks the bus
            // only for the window, the table's cells and the window's place and scale.
            const int wholeRequests = *afterWhole - *beforeWhole;
            const int walkRequests = *afterWalk - *afterWhole;
            EXPECT_GT(walkRequests, 7 * kExtraButtons);
            EXPECT_LT(wholeRequests * 5, walkRequests) << wholeRequests << " against " << walkRequests;
        }
    }
}

// Qt's bridge gives no cache: its window is read element by element, with
// no more than the walk uses of each element. The walk asks every element
// once for its role, so those requests count the elements.
TEST(AtSpiWindowCacheTest, ReadsAQtWindowAsTheElementWalkDoesAskingOnlyWhatTheWalkUses) {
    AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("30"), QStringLiteral("--table")});
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
    ElementByElement elementByElement(accessibility);
    const WindowRead walked = readWindow(elementByElement, fixture.pid(), fixture.window(), QStringLiteral("Erişim"));
    BusRequestsTo requestsTo(accessibility.application(fixture.pid())->service);
    const auto requestsBefore = requestsTo.count();
    const auto elementsBefore = requestsTo.count(QStringLiteral("GetRole"));
    const auto attributesBefore = requestsTo.count(QStringLiteral("GetAttributes"));
    const WindowRead whole = readWindow(accessibility, fixture.pid(), fixture.window(), QStringLiteral("Erişim"));
    const auto requestsAfter = requestsTo.count();
    const auto elementsAfter = requestsTo.count(QStringLiteral("GetRole"));
    const auto attributesAfter = requestsTo.count(QStringLiteral("GetAttributes"));
    EXPECT_GT(walked.entries.size(), 30) << qPrintable(walked.text);
    EXPECT_EQ(whole.text, walked.text);

    ASSERT_TRUE(requestsBefore && elementsBefore && attributesBefore && requestsAfter && elementsAfter &&
                attributesAfter);
    const int requests = *requestsAfter - *requestsBefore;
    const int elements = *elementsAfter - *elementsBefore;
    EXPECT_GT(elements, 30);
    // Name, role, states, children and place: five where a read of every
    // detail asks seven; the rest only for the few elements without a name
    // and the fields, and the window's scale once for the walk.
    EXPECT_LT(requests, 6 * elements) << requests << " requests for " << elements << " elements";
    EXPECT_LT((*attributesAfter - *attributesBefore) * 4, elements);
}

}  // namespace
}  // namespace tavlo::test
