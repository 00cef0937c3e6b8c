#include <gtest/gtest.h>
#include <QProcess>
#include <memory>

#include "AccessibleFixture.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

using platform::AccessibleElement;
using platform::AccessibleInfo;
using platform::AccessibleRole;

// A window of one toolkit that changes when asked: "add" adds a button
// "Ek", "rename" renames a label "Bitti", "disable" disables the button
// "Kaydet".
class ChangingWindow {
public:
    virtual ~ChangingWindow() = default;
    virtual bool ready() = 0;
    virtual qint64 pid() const = 0;
    virtual quint32 xWindow() = 0;
    // Makes the change and waits until the window shows it.
    virtual bool change(const QByteArray& command) = 0;
};

class QtWindow : public ChangingWindow {
public:
    bool ready() override { return fixture_.started(); }
    qint64 pid() const override { return fixture_.pid(); }
    quint32 xWindow() override { return fixture_.waitForWord(QStringLiteral("window")).value_or(QString()).toUInt(); }
    bool change(const QByteArray& command) override {
        fixture_.send(command);
        return fixture_.waitForLine(QStringLiteral("changed ") + QString::fromUtf8(command));
    }

private:
    AccessibleFixture fixture_{{QStringLiteral("--many"), QStringLiteral("30")}};
};

class GtkWindow : public ChangingWindow {
public:
    explicit GtkWindow(int gtk)
        : window_(gtk, QStringLiteral("org.example.Changing"), QStringLiteral("Değişen"),
                  GtkWindowProcess::Content::Form, 30) {}
    bool ready() override { return window_.waitUntilReady(); }
    qint64 pid() const override { return window_.processId(); }
    quint32 xWindow() override { return window_.window(); }
    bool change(const QByteArray& command) override {
        const qsizetype before = window_.changed().size();
        window_.change(command);
        return QTest::qWaitFor([&] { return window_.changed().size() > before; }, 20000) &&
               window_.changed().last() == QString::fromUtf8(command);
    }

private:
    GtkWindowProcess window_;
};

// One walk of the application's front window as the window reader walks it,
// every element's read by its path.
struct Walked {
    AccessibleElement window;
    QHash<QString, AccessibleInfo> elements;

    const AccessibleInfo* named(const QString& name, AccessibleRole role) const {
        for (const AccessibleInfo& info : elements) {
            if (info.name == name && info.role == role) return &info;
        }
        return nullptr;
    }
    std::optional<QRect> windowFrame() const { return elements.value(window.path).frame; }
};

Walked walkWindow(platform::AtSpiAccessibility& accessibility, qint64 pid) {
    Walked walked;
    const auto application = accessibility.application(pid);
    const auto window = application ? accessibility.window(*application, 0, QString()) : std::nullopt;
    if (!window) return walked;
    walked.window = *window;
    const platform::Accessibility::ElementReads reads = accessibility.windowReads(*window, platform::WindowPlaces::all);
    QList<AccessibleElement> level{*window};
    while (!level.isEmpty()) {
        const QList<std::optional<AccessibleInfo>> infos = reads(level);
        QList<AccessibleElement> next;
        for (qsizetype i = 0; i < level.size() && i < infos.size(); ++i) {
            if (!infos.at(i) || walked.elements.contains(level.at(i).path)) continue;
            walked.elements.insert(level.at(i).path, *infos.at(i));
            next += infos.at(i)->children;
        }
        level = next;
    }
    return walked;
}

// The fields a read gives, for comparing two reads.
QString described(const Walked& walked) {
    QStringList lines;
    for (auto element = walked.elements.cbegin(); element != walked.elements.cend(); ++element) {
        const AccessibleInfo& info = *element;
        const QRect frame = info.frame.value_or(QRect());
        lines.append(QStringLiteral("%1 %2 \"%3\" %4 %5 %6,%7 %8x%9 %10")
                         .arg(element.key())
                         .arg(int(info.role))
                         .arg(info.name)
                         .arg(info.enabled)
                         .arg(info.focused)
                         .arg(frame.x())
                         .arg(frame.y())
                         .arg(frame.width())
                         .arg(frame.height())
                         .arg(info.children.size()));
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<ChangingWindow> changingWindowOf(int toolkit) {
    if (toolkit == 0) return std::make_unique<QtWindow>();
    return std::make_unique<GtkWindow>(toolkit);
}

// Read twice before each change, so that the read after it follows one that
// was kept: each change must show in the read that follows it, and an
// unchanged window must read the same again.
TEST(AtSpiWindowChangesTest, AReadAfterAChangeInTheWindowShowsTheChange) {
    for (const int toolkit : {0, 3, 4}) {
        SCOPED_TRACE(toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4");
        const std::unique_ptr<ChangingWindow> window = changingWindowOf(toolkit);
        ASSERT_TRUE(window->ready());
        platform::AtSpiAccessibility accessibility;
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window->pid()).has_value(); }, 20000));
        const auto readTwice = [&] {
            const Walked first = walkWindow(accessibility, window->pid());
            const Walked again = walkWindow(accessibility, window->pid());
            EXPECT_EQ(described(first), described(again));
            return again;
        };

        const Walked before = readTwice();
        ASSERT_GT(before.elements.size(), 20);
        const AccessibleInfo* save = before.named(QStringLiteral("Kaydet"), AccessibleRole::Button);
        ASSERT_TRUE(save);
        EXPECT_TRUE(save->enabled);
        EXPECT_FALSE(before.named(QStringLiteral("Ek"), AccessibleRole::Button));
        EXPECT_FALSE(before.named(QStringLiteral("Bitti"), AccessibleRole::StaticText));

        // In a row not yet full: the window keeps its place and size, so only the application's events tell.
        const std::optional<QRect> placeBeforeAdding =
            platform::AtSpiAccessibility::placeOnScreen(window->pid(), QString());
        ASSERT_TRUE(window->change("add"));
        EXPECT_EQ(platform::AtSpiAccessibility::placeOnScreen(window->pid(), QString()), placeBeforeAdding);
        const Walked added = readTwice();
        EXPECT_TRUE(added.named(QStringLiteral("Ek"), AccessibleRole::Button)) << qPrintable(described(added));

        ASSERT_TRUE(window->change("rename"));
        const Walked renamed = readTwice();
        EXPECT_TRUE(renamed.named(QStringLiteral("Bitti"), AccessibleRole::StaticText))
            << qPrintable(described(renamed));

        ASSERT_TRUE(window->change("disable"));
        const Walked disabled = readTwice();
        const AccessibleInfo* disabledSave = disabled.named(QStringLiteral("Kaydet"), AccessibleRole::Button);
        ASSERT_TRUE(disabledSave);
        EXPECT_FALSE(disabledSave->enabled);

        // Moved by another program, as a user drags it: the window says nothing over the accessibility bus.
        const std::optional<QRect> placeBefore = platform::AtSpiAccessibility::placeOnScreen(window->pid(), QString());
        const std::optional<QRect> frameBefore = disabled.windowFrame();
        ASSERT_TRUE(placeBefore && frameBefore && disabledSave->frame);
        const quint32 xWindow = window->xWindow();
        ASSERT_NE(xWindow, 0U);
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("windowmove"), QString::number(xWindow),
                                     QString::number(placeBefore->x() + 70), QString::number(placeBefore->y() + 40)}),
                  0);
        std::optional<QRect> placeAfter;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                placeAfter = platform::AtSpiAccessibility::placeOnScreen(window->pid(), QString());
                return placeAfter && placeAfter->topLeft() != placeBefore->topLeft();
            },
            20000));
        const QPoint moved = placeAfter->topLeft() - placeBefore->topLeft();
        // The application learns of its new place from the window manager: its own answer, read element by
        // element, says when it has.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto read = accessibility.read({disabled.window});
                return read.value(0) && read.value(0)->frame &&
                       read.value(0)->frame->topLeft() == frameBefore->topLeft() + moved;
            },
            20000));
        const Walked movedRead = readTwice();
        const AccessibleInfo* movedSave = movedRead.named(QStringLiteral("Kaydet"), AccessibleRole::Button);
        ASSERT_TRUE(movedSave && movedSave->frame && movedRead.windowFrame());
        EXPECT_EQ(movedRead.windowFrame()->topLeft(), frameBefore->topLeft() + moved);
        EXPECT_EQ(movedSave->frame->topLeft(), disabledSave->frame->topLeft() + moved);
    }
}

}  // namespace
}  // namespace tavlo::test
