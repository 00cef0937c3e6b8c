#include <gtest/gtest.h>
#include <signal.h>
#include <QRegularExpression>

#include "AccessibleFixture.h"
#include "ForwardingAccessibility.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

using assistant::tools::WindowReader;
using platform::AccessibleRole;

constexpr int kLimit = 300;

// The names a read lists for the role ("button", "row"), in order.
QStringList listed(const QString& text, const QString& role) {
    const QRegularExpression line(QStringLiteral("^\\d+ %1 \"([^\"]*)\"").arg(QRegularExpression::escape(role)),
                                  QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = line.globalMatch(text); match.hasNext();) names.append(match.next().captured(1));
    return names;
}

bool onTheBus(platform::Accessibility& accessibility, qint64 pid) {
    return QTest::qWaitFor([&] { return accessibility.application(pid).has_value(); }, 20000);
}

// Qt tells nothing of a deleted child or a renamed list item: each read
// between them, by the same reader, still shows the window as it is.
TEST(AtSpiCurrentReadsTest, AQtWindowReadsAsItIsAfterChangesItDoesNotTell) {
    AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("30"), QStringLiteral("--list")});
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    ASSERT_TRUE(onTheBus(accessibility, fixture.pid()));
    const auto read = [&] { return reader.read(fixture.pid(), 0, QStringLiteral("Erişim"), kLimit); };

    const QString before = read();
    EXPECT_TRUE(listed(before, QStringLiteral("button")).contains(QStringLiteral("Geçici"))) << qPrintable(before);
    EXPECT_EQ(listed(before, QStringLiteral("row")), (QStringList{QStringLiteral("Öğe bir"), QStringLiteral("Öğe üç")}))
        << qPrintable(before);

    fixture.send("delete");
    ASSERT_TRUE(fixture.waitForLine(QStringLiteral("changed delete")));
    const QString deleted = read();
    EXPECT_FALSE(listed(deleted, QStringLiteral("button")).contains(QStringLiteral("Geçici"))) << qPrintable(deleted);
    EXPECT_TRUE(listed(deleted, QStringLiteral("button")).contains(QStringLiteral("Kaydet"))) << qPrintable(deleted);

    fixture.send("rename-item");
    ASSERT_TRUE(fixture.waitForLine(QStringLiteral("changed rename-item")));
    const QString renamed = read();
    EXPECT_EQ(listed(renamed, QStringLiteral("row")),
              (QStringList{QStringLiteral("Öğe iki"), QStringLiteral("Öğe üç")}))
        << qPrintable(renamed);
    // What the assistant acts on by number names the row as it is now.
    QStringList rows;
    for (const WindowReader::Entry& entry : reader.table().entries) {
        if (entry.role == AccessibleRole::Row) rows.append(entry.name);
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Öğe iki"), QStringLiteral("Öğe üç")}));
}

// GTK 4 tells of the first change only: every button added after it shows
// too, each in the read that follows it.
TEST(AtSpiCurrentReadsTest, AGtk4WindowShowsEveryButtonAddedOneAfterAnother) {
    GtkWindowProcess window(4, QStringLiteral("org.example.Growing"), QStringLiteral("Büyüyen"),
                            GtkWindowProcess::Content::Form, 297);
    ASSERT_TRUE(window.waitUntilReady());
    platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    ASSERT_TRUE(onTheBus(accessibility, window.processId()));
    const QRegularExpression added(QStringLiteral("^Ek( \\d+)?$"));
    const auto addedButtons = [&] {
        // Each of GTK 4's buttons holds a label, which the walk takes too.
        const QString text = reader.read(window.processId(), 0, QStringLiteral("Büyüyen"), WindowReader::kMaxTaken);
        EXPECT_TRUE(listed(text, QStringLiteral("button")).contains(QStringLiteral("Kaydet"))) << qPrintable(text);
        return listed(text, QStringLiteral("button")).filter(added);
    };

    EXPECT_EQ(addedButtons(), QStringList());
    QStringList expected;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        window.change("add");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().size() == round; }, 20000));
        expected.append(round == 1 ? QStringLiteral("Ek") : QStringLiteral("Ek %1").arg(round));
        EXPECT_EQ(addedButtons(), expected);
    }
}

// GTK 3's own answer for the whole window lacks the buttons added to a grid
// after it was shown, and a read takes a shown element's place from no
// answer: each added button shows in the read that follows it beside those
// already there, and a hidden button shows in none.
TEST(AtSpiCurrentReadsTest, AGtk3WindowShowsEveryButtonAddedToItsGridAndNoHiddenOne) {
    constexpr int kGridButtons = 297;
    GtkWindowProcess window(3, QStringLiteral("org.example.Growing"), QStringLiteral("Büyüyen"),
                            GtkWindowProcess::Content::Form, kGridButtons);
    ASSERT_TRUE(window.waitUntilReady());
    platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    ASSERT_TRUE(onTheBus(accessibility, window.processId()));
    const auto buttons = [&] {
        return listed(reader.read(window.processId(), 0, QStringLiteral("Büyüyen"), WindowReader::kMaxTaken),
                      QStringLiteral("button"));
    };
    const auto change = [&](const QByteArray& command) {
        const qsizetype before = window.changed().size();
        window.change(command);
        return QTest::qWaitFor([&] { return window.changed().size() > before; }, 20000) &&
               window.changed().last() == QString::fromUtf8(command);
    };
    QStringList expected{QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"), QStringLiteral("Sil")};
    for (int i = 0; i < kGridButtons; ++i) expected.append(QStringLiteral("B%1").arg(i));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(change("add"));
        expected.append(round == 1 ? QStringLiteral("Ek") : QStringLiteral("Ek %1").arg(round));
        // GTK 3 lists a grid's children last placed first.
        QStringList read = buttons();
        read.sort();
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(read, sorted);
    }

    ASSERT_TRUE(change("hide"));
    const QStringList hidden = buttons();
    EXPECT_FALSE(hidden.contains(QStringLiteral("Vazgeç")));
    EXPECT_EQ(hidden.size(), expected.size() - 1);
    // What a click acts on still has its place, on the window.
    const auto entries = reader.table().entries;
    const auto save =
        std::find_if(entries.cbegin(), entries.cend(), [](const auto& entry) { return entry.name == u"Kaydet"; });
    ASSERT_NE(save, entries.cend());
    const auto info = reader.attributes(save->element);
    const auto place = platform::AtSpiAccessibility::placeOnScreen(window.processId(), QStringLiteral("Büyüyen"));
    ASSERT_TRUE(info && info->frame && place);
    EXPECT_TRUE(place->contains(*info->frame));
    EXPECT_GT(info->frame->width(), 0);
}

// Stops the application once the first elements of a walk are read, so that
// the rest of the walk is cut short, until resumed.
class StallingOnce : public ForwardingAccessibility {
public:
    StallingOnce(platform::Accessibility& real, qint64 pid) : ForwardingAccessibility(real), pid_(pid) {}
    ~StallingOnce() override { resume(); }
    ElementReads windowReads(const platform::AccessibleElement& window, platform::WindowPlaces places) override {
        return [this, reads = real_.windowReads(window, places)](const QList<platform::AccessibleElement>& elements) {
            const auto infos = reads(elements);
            if (!stalled_) stalled_ = ::kill(pid_, SIGSTOP) == 0;
            return infos;
        };
    }
    bool stalled() const { return stalled_; }
    void resume() {
        if (stalled_) ::kill(pid_, SIGCONT);
    }

private:
    qint64 pid_;
    bool stalled_ = false;
};

// A read cut short by an application that stopped answering keeps nothing:
// once it answers again, the next read by the same reader shows the whole
// window, as a reader that never met the stall does.
TEST(AtSpiCurrentReadsTest, AReadCutShortByAStalledApplicationIsNotKept) {
    AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("30")});
    ASSERT_TRUE(fixture.started());
    platform::AtSpiAccessibility accessibility;
    ASSERT_TRUE(onTheBus(accessibility, fixture.pid()));
    StallingOnce stalling(accessibility, fixture.pid());
    WindowReader reader(stalling, [](std::chrono::milliseconds) {});
    const auto read = [&] { return reader.read(fixture.pid(), 0, QStringLiteral("Erişim"), kLimit); };

    const QString cut = read();
    ASSERT_TRUE(stalling.stalled());
    EXPECT_FALSE(listed(cut, QStringLiteral("button")).contains(QStringLiteral("Kaydet"))) << qPrintable(cut);
    stalling.resume();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return accessibility.read({*accessibility.application(fixture.pid())}).value(0).has_value(); }, 20000));

    const QString again = read();
    platform::AtSpiAccessibility freshAccessibility;
    WindowReader fresh(freshAccessibility, WindowReader::sleep);
    const QString unstalled = fresh.read(fixture.pid(), 0, QStringLiteral("Erişim"), kLimit);
    EXPECT_GT(listed(unstalled, QStringLiteral("button")).size(), 30) << qPrintable(unstalled);
    EXPECT_EQ(again, unstalled);
}

// The X window the program shows with the id, in device pixels.
std::optional<QRect> placeOfXWindow(quint32 id) {
    for (const platform::DesktopWindow& window :
         platform::X11DesktopWindows::shared().onScreenWindowsInDevicePixels()) {
        if (window.id == id) return window.bounds;
    }
    return std::nullopt;
}

// With a palette of the same program in front, a read of the main window
// by its title lists the main window, with places on that window.
TEST(AtSpiCurrentReadsTest, ReadsTheWindowAskedForWhileAnotherWindowOfTheProgramIsInFront) {
    for (const int toolkit : {0, 3, 4}) {
        SCOPED_TRACE(toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4");
        std::unique_ptr<AccessibleFixture> qt;
        std::unique_ptr<GtkWindowProcess> gtk;
        qint64 pid = 0;
        quint32 main = 0;
        quint32 palette = 0;
        QString title;
        if (toolkit == 0) {
            qt = std::make_unique<AccessibleFixture>(
                QStringList{QStringLiteral("--many"), QStringLiteral("10"), QStringLiteral("--palette")});
            ASSERT_TRUE(qt->started());
            pid = qt->pid();
            main = qt->waitForWord(QStringLiteral("window")).value_or(QString()).toUInt();
            palette = qt->waitForWord(QStringLiteral("palette")).value_or(QString()).toUInt();
            title = QStringLiteral("Erişim");
        } else {
            title = QStringLiteral("Ana pencere");
            gtk = std::make_unique<GtkWindowProcess>(toolkit, QStringLiteral("org.example.Palette"), title,
                                                     GtkWindowProcess::Content::FormAndPalette, 10);
            ASSERT_TRUE(gtk->waitUntilReady());
            ASSERT_TRUE(gtk->waitForPalette());
            pid = gtk->processId();
            main = gtk->window();
            palette = gtk->palette();
        }
        ASSERT_NE(main, 0U);
        ASSERT_NE(palette, 0U);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return platform::X11DesktopWindows::shared().activeWindow() == palette; }, 20000));
        platform::AtSpiAccessibility accessibility;
        WindowReader reader(accessibility, WindowReader::sleep);
        ASSERT_TRUE(onTheBus(accessibility, pid));

        const QString text = reader.read(pid, 0, title, kLimit);
        const QStringList buttons = listed(text, QStringLiteral("button"));
        EXPECT_TRUE(buttons.contains(QStringLiteral("Kaydet"))) << qPrintable(text);
        EXPECT_FALSE(buttons.contains(QStringLiteral("Kalem"))) << qPrintable(text);
        const std::optional<QRect> mainPlace = placeOfXWindow(main);
        ASSERT_TRUE(mainPlace);
        for (const WindowReader::Entry& entry : reader.table().entries) {
            if (entry.name != u"Kaydet") continue;
            const auto info = reader.attributes(entry.element);
            ASSERT_TRUE(info && info->frame);
            EXPECT_TRUE(mainPlace->contains(*info->frame))
                << qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                  .arg(info->frame->x())
                                  .arg(info->frame->y())
                                  .arg(info->frame->width())
                                  .arg(info->frame->height())
                                  .arg(mainPlace->x())
                                  .arg(mainPlace->y())
                                  .arg(mainPlace->width())
                                  .arg(mainPlace->height()));
        }
    }
}

}  // namespace
}  // namespace tavlo::test
