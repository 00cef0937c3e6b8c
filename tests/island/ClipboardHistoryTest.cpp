#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include "core/Clock.h"
#include "island/MokuClipboardHistory.h"
#include "platform/linux/QtClipboard.h"
#include "platform/memory/MemoryClipboard.h"

namespace tavlo::island {
namespace {

using namespace std::chrono_literals;

class ClipboardHistoryTest : public ::testing::Test {
protected:
    // Another program copies, and the announced change is looked at.
    void copied(std::optional<QString> text, QStringList formats = {QStringLiteral("text/plain")}) {
        clipboard.copy(std::move(text), std::move(formats));
        clock.runNextTurns();
    }
    QStringList texts() const {
        QStringList result;
        for (const MokuClip& clip : history.clips()) result.append(clip.text);
        return result;
    }

    platform::MemoryClipboard clipboard;
    core::FakeClock clock;
    MokuClipboardHistory history{clipboard, clock, clock};
};

TEST_F(ClipboardHistoryTest, TrimsAndMovesARepeatedTextToTheTop) {
    clipboard.copy(QStringLiteral("önceden panoda"));
    history.start();
    clock.advance(1s);
    EXPECT_TRUE(history.clips().isEmpty()) << "what was there before the start is not captured";

    copied(QStringLiteral("  merhaba dünya\n"));
    copied(QStringLiteral("ikinci"));
    const QUuid firstId = history.clips().last().id;
    clock.advance(5s);
    copied(QStringLiteral("merhaba dünya"));
    EXPECT_EQ(texts(), (QStringList{"merhaba dünya", "ikinci"}));
    EXPECT_NE(history.clips().first().id, firstId);
    EXPECT_EQ(history.clips().first().date, clock.now());
}

TEST_F(ClipboardHistoryTest, SkipsPrivateEmptyTooLongAndNonTextCopies) {
    history.start();
    const QString longest(5000, QChar(u'a'));
    // Combining marks make 5,000 characters out of 10,000 code units.
    QString accented;
    for (int i = 0; i < 5000; ++i) accented += QStringLiteral("e\u0301");
    copied(QStringLiteral("   \n\t "));
    copied(QString(5001, QChar(u'a')));
    copied(std::nullopt, {QStringLiteral("image/png")});
    for (const QString& marker : MokuClipboardHistory::skipped())
        copied(QStringLiteral("parola123"), {QStringLiteral("text/plain"), marker});
    EXPECT_TRUE(history.clips().isEmpty());

    copied(longest);
    copied(accented);
    EXPECT_EQ(texts(), (QStringList{accented, longest}));
    EXPECT_TRUE(MokuClipboardHistory::skipped().contains(QStringLiteral("x-kde-passwordManagerHint")));
}

TEST_F(ClipboardHistoryTest, ReadsTheContentOnlyOnceForEachChange) {
    history.start();
    clock.advance(3s);
    EXPECT_EQ(clipboard.contentReads, 0) << "an unchanged count is all a poll reads";
    copied(QStringLiteral("parola123"), {QStringLiteral("text/plain"), "org.nspasteboard.ConcealedType"});
    EXPECT_EQ(clipboard.contentReads, 1) << "the formats, never the concealed text";
    clock.advance(3s);
    EXPECT_EQ(clipboard.contentReads, 1) << "the concealed change was recorded as seen";
    EXPECT_TRUE(history.clips().isEmpty());
}

TEST_F(ClipboardHistoryTest, KeepsTheTwentyNewestAndCapturesOnlyTheLastCopyOfAPoll) {
    history.start();
    for (int i = 1; i <= 21; ++i) copied(QString::number(i));
    ASSERT_EQ(history.clips().size(), 20);
    EXPECT_EQ(history.clips().first().text, QStringLiteral("21"));
    EXPECT_EQ(history.clips().last().text, QStringLiteral("2"));

    // A clip that has left the list comes back without going over the cap.
    history.copy({QUuid::createUuid(), QStringLiteral("1"), clock.now()});
    ASSERT_EQ(history.clips().size(), 20);
    EXPECT_EQ(history.clips().first().text, QStringLiteral("1"));
    EXPECT_EQ(history.clips().last().text, QStringLiteral("3"));

    history.clear();
    // Two changes announced in one turn are looked at once, as they stand then.
    clipboard.copy(QStringLiteral("a"));
    clipboard.copy(QStringLiteral("b"));
    clock.runNextTurns();
    EXPECT_EQ(texts(), QStringList{"b"});
    EXPECT_TRUE(history.isRunning());
}

TEST_F(ClipboardHistoryTest, CopyingBackMovesTheClipUpWithoutCapturingItAgain) {
    history.start();
    for (const char* text : {"bir", "iki", "üç"}) copied(QString::fromUtf8(text));
    const MokuClip third = history.clips().at(2);
    clock.advance(3s);
    QSignalSpy changed(&history, &MokuClipboardHistory::clipsChanged);
    history.copy(third);
    EXPECT_EQ(clipboard.text(), QStringLiteral("bir"));
    EXPECT_EQ(clipboard.ownWrites, 1);
    EXPECT_EQ(texts(), (QStringList{"bir", "üç", "iki"}));
    EXPECT_NE(history.clips().first().id, third.id);
    EXPECT_EQ(history.clips().first().date, clock.now());
    const QList<MokuClip> afterCopy = history.clips();
    clock.advance(2s);
    EXPECT_EQ(history.clips(), afterCopy);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ClipboardHistoryTest, StoppingForgetsAndARestartIgnoresWhatWasCopiedMeanwhile) {
    history.start();
    copied(QStringLiteral("bir"));
    history.stop();
    EXPECT_FALSE(history.isRunning());
    EXPECT_TRUE(history.clips().isEmpty());
    copied(QStringLiteral("durmuşken"));
    history.start();
    history.start();
    clock.advance(2s);
    EXPECT_TRUE(history.clips().isEmpty());
    EXPECT_EQ(clock.pendingTimers(), 0) << "watching runs on the clipboard's announcements, not a timer";
    copied(QStringLiteral("yeni"));
    EXPECT_EQ(texts(), QStringList{"yeni"}) << "a second start watches once";
}

// The application's own clipboard under the offscreen platform, where
// QClipboard keeps its content in the process.
TEST(QtClipboard, CountsChangesOfOthersButNotItsOwnWrites) {
    platform::QtClipboard clipboard;
    const qint64 before = clipboard.changeCount();
    auto* data = new QMimeData;
    data->setText(QStringLiteral("başka bir yerden"));
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(clipboard.changeCount(), before + 1);
    EXPECT_TRUE(clipboard.formats().contains(QStringLiteral("x-kde-passwordManagerHint")));
    EXPECT_EQ(clipboard.text(), QStringLiteral("başka bir yerden"));

    clipboard.setText(QStringLiteral("bizden"));
    EXPECT_EQ(clipboard.changeCount(), before + 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("bizden"));

    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), "png");
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(clipboard.text(), std::nullopt);
}

}  // namespace
}  // namespace tavlo::island
