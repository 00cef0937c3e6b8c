#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "platform/linux/X11PointerWatch.h"
#include "support/BuildPaths.h"
#include "support/XTestClient.h"

namespace tavlo::platform {
namespace {

// Another X client: it moves the pointer through XTest and starts drags by
// taking "XdndSelection" with a type list, as drag sources do.
class OtherClient : public test::XTestClient {
public:
    OtherClient() {
        window_ = xcb_generate_id(connection());
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, window_, root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    void offerDrag(const QList<const char*>& formats) {
        listTypes(formats);
        takeDragSelection();
    }
    // As GTK does: the list is written only once the drag enters a window.
    void offerDragWithoutList() {
        xcb_delete_property(connection(), window_, atom("XdndTypeList"));
        takeDragSelection();
    }
    void listTypes(const QList<const char*>& formats) {
        QList<xcb_atom_t> atoms;
        for (const char* format : formats) atoms.append(atom(format));
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                            atoms.size(), atoms.constData());
        xcb_flush(connection());
    }

private:
    void takeDragSelection() {
        xcb_set_selection_owner(connection(), window_, atom("XdndSelection"), XCB_CURRENT_TIME);
        xcb_flush(connection());
    }

    xcb_window_t window_ = 0;
};

// X reports device pixels; the watch reports Qt's logical ones. The whole
// program also runs at a device pixel ratio of 2 (QT_SCALE_FACTOR=2).
QPointF logical(int x, int y) {
    return QPointF(x, y) / QGuiApplication::primaryScreen()->devicePixelRatio();
}

TEST(X11PointerWatch, ReportsMotionDragsAndReleasesFromOtherClients) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(),
                  qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    OtherClient other;
    ASSERT_TRUE(other.ok());
    X11PointerWatch watch;
    QSignalSpy moves(&watch, &PointerWatch::moved);
    QSignalSpy releases(&watch, &PointerWatch::released);
    other.moveTo(10, 10);
    QTest::qWait(100);
    EXPECT_TRUE(moves.isEmpty()) << "nothing is reported before start";

    watch.start();
    other.moveTo(120, 40);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !moves.isEmpty() && moves.constLast().at(0).toPointF() == logical(120, 40); }, 10000));
    EXPECT_FALSE(moves.constLast().at(1).toBool());

    other.offerDrag({"text/uri-list", "text/plain"});
    other.press();
    other.moveTo(200, 20);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return moves.constLast().at(0).toPointF() == logical(200, 20) && moves.constLast().at(1).toBool(); },
        10000))
        << "moving with the left button held is dragging";
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.dragChangeCount() == 1; }, 10000));
    EXPECT_EQ(watch.dragFormats(), (QStringList{QStringLiteral("text/uri-list"), QStringLiteral("text/plain")}));
    other.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return releases.count() == 1; }, 10000));

    other.offerDrag({"text/plain"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.dragChangeCount() == 2; }, 10000));
    EXPECT_EQ(watch.dragFormats(), QStringList{QStringLiteral("text/plain")});

    // The list written after the drag began, as GTK writes it, is read when it appears.
    other.offerDragWithoutList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.dragChangeCount() == 3; }, 10000));
    EXPECT_TRUE(watch.dragFormats().isEmpty());
    other.listTypes({"text/uri-list"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return watch.dragFormats() == QStringList{QStringLiteral("text/uri-list")}; }, 10000));

    watch.stop();
    const qsizetype seen = moves.size();
    other.moveTo(300, 300);
    QTest::qWait(200);
    EXPECT_EQ(moves.size(), seen) << "nothing is reported after stop";
}

TEST(X11PointerWatch, ReportsPressesWhereTheyHappen) {
    OtherClient other;
    ASSERT_TRUE(other.ok());
    X11PointerWatch watch;
    QSignalSpy presses(&watch, &PointerWatch::pressed);
    watch.watchPresses();
    other.moveTo(300, 240);
    other.press();
    other.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.size() == 1; }, 10000));
    EXPECT_EQ(presses.constFirst().at(0).toPointF(), logical(300, 240));
}

// Real drags from another Qt program: one file (Qt names its formats only in
// the XdndEnter it sends the window under the pointer) and many formats
// (listed on the source window); both are seen as offering files.
TEST(X11PointerWatch, SeesTheFormatsOfRealDragsFromAnotherProgram) {
    for (const char* mode : {"one", "many"}) {
        SCOPED_TRACE(mode);
        OtherClient other;
        ASSERT_TRUE(other.ok());
        X11PointerWatch watch;
        watch.start();
        QProcess source;
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QString::fromUtf8(tavlo::build_paths::kDragSource),
                     {QString::fromLatin1(mode), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("200"),
                      QStringLiteral("150")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "ready\n"; }, 20000));

        // The source runs at the same scale: its window's middle, in the server's device pixels.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const int x = int(200 * ratio);
        const int y = int(175 * ratio);
        other.moveTo(x, y);
        // A press the loaded server hands the source before its window takes input is lost: press again.
        bool dragging = false;
        for (int attempt = 0; attempt < 3 && !dragging; ++attempt) {
            if (attempt > 0) other.release();
            other.press();
            dragging = QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "dragging\n"; }, 5000);
        }
        ASSERT_TRUE(dragging) << "the source never started its drag";
        // The drag begins with the press; the source looks for targets as the pointer moves.
        int step = 0;
        const bool seen = QTest::qWaitFor(
            [&] {
                ++step;
                other.moveTo(x + 10 * (step % 40), y + 5 * (step % 40));
                return watch.dragChangeCount() > 0 && watch.dragFormats().contains(QStringLiteral("text/uri-list"));
            },
            20000);
        EXPECT_TRUE(seen) << watch.dragFormats().join(u' ').toStdString();
        EXPECT_EQ(watch.dragChangeCount(), 1);
        other.release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "finished\n"; }, 20000));
        source.kill();
        source.waitForFinished(5000);
    }
}

}  // namespace
}  // namespace tavlo::platform
