#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "notifications/FakeNotificationHistory.h"
#include "notifications/NotificationHistoryList.h"
#include "notifications/ZiboNotificationHistory.h"
#include "support/Screenshots.h"
#include "ui/RowPainting.h"
#include "ui/Typography.h"

namespace tavlo::notifications {
namespace {

const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

NotificationMessage message(const QString& id, const QString& text, int minutes) {
    return {id, text, noon.addSecs(60 * minutes)};
}

QStringList ids(const QList<NotificationMessage>& messages) {
    QStringList all;
    for (const NotificationMessage& m : messages) all << m.id;
    return all;
}

TEST(NotificationHistoryEntries, SearchIgnoresCaseAndDiacriticsAndNewestComeFirst) {
    const QList<NotificationMessage> messages{
        message("a", "Slack — YENİ BİLDİRİM", 0), message("b", "Takvim — Toplantı", 5),
        message("c", "Mesajlar — bildirim var", 5), message("d", "Şule yazdı", 1)};
    EXPECT_EQ(ids(ZiboNotificationHistory::entries(messages, {})), (QStringList{"b", "c", "d", "a"}));
    EXPECT_EQ(ids(ZiboNotificationHistory::entries(messages, QStringLiteral("bildirim"))), (QStringList{"c", "a"}));
    EXPECT_EQ(ids(ZiboNotificationHistory::entries(messages, QStringLiteral("sule"))), QStringList{"d"});
    EXPECT_TRUE(ZiboNotificationHistory::entries(messages, QStringLiteral("yok")).isEmpty());
}

class HistoryViewTest : public ::testing::Test {
protected:
    QString label(const QString& name) const {
        const QLabel* found = view.findChild<QLabel*>(name);
        return found ? found->text() : QString();
    }
    QStringList labels() const {
        QStringList all;
        for (const QLabel* l : view.findChildren<QLabel*>()) all << l->text();
        return all;
    }

    QAbstractItemModel& rows() const { return *view.list()->model(); }
    QStringList shownIds() const {
        QStringList all;
        for (int row = 0; row < rows().rowCount(); ++row)
            all << rows().index(row, 0).data(NotificationHistoryModel::idRole).toString();
        return all;
    }
    // Two hundred messages, "m0" the oldest; every tenth mentions a meeting.
    static QList<NotificationMessage> journal(int first = 0) {
        QList<NotificationMessage> all;
        for (int i = first; i < first + 200; ++i)
            all << message(
                QStringLiteral("m%1").arg(i),
                i % 10 == 0 ? QStringLiteral("Takvim — Toplantı %1").arg(i) : QStringLiteral("Slack — %1").arg(i), i);
        return all;
    }

    tavlo::test::FakeNotificationHistory history;
    ZiboNotificationHistory view{history};
};

TEST_F(HistoryViewTest, EmptyStatesCountsAndTheClearButton) {
    EXPECT_EQ(label("emptyTitle"), "Yeni haberler burada birikir.");
    EXPECT_TRUE(labels().contains("0 kayıt"));
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));

    history.set({message("a", "WhatsApp — Merhaba", 0), message("b", "Pil — %15", 1)});
    EXPECT_TRUE(labels().contains("2 kayıt"));
    view.search()->setText(QStringLiteral("hiç"));
    EXPECT_EQ(label("emptyTitle"), "Eşleşen bildirim yok.");
    EXPECT_EQ(label("emptyLine"), "Başka bir sözcükle yeniden dene.");
    EXPECT_TRUE(labels().contains("2 kayıt")) << "the count is of all messages";
    EXPECT_TRUE(view.clearButton()->isVisibleTo(&view));
    view.clearButton()->click();
    EXPECT_TRUE(view.search()->text().isEmpty());
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
    EXPECT_EQ(shownIds(), (QStringList{"b", "a"}));
    EXPECT_TRUE(view.list()->isVisibleTo(&view));
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("empty"))->isVisibleTo(&view));
}

TEST_F(HistoryViewTest, MessagesAreShownAsWritten) {
    const QString text = QStringLiteral("<span style='font-size:40px'>ŞİFRENİ GİR</span>\nWhatsApp");
    history.set({message("a", text, 0)});
    view.resize(420, 500);
    view.show();
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(rows().index(0, 0).data().toString(), text);
    // Read as markup the span would be 40 px tall and its words one line; as
    // written, the row holds the header and the two lines of the text in the
    // list's own font.
    const QFontMetrics metrics(view.list()->font());
    const int header = std::max(12, ui::lineHeight(ui::captionFont(view.list()->font())));
    const int lines = view.list()->visualRect(rows().index(0, 0)).height() - 2 * 14 - 8 - 3 - header;
    EXPECT_EQ(
        lines,
        metrics.boundingRect(QRect(0, 0, view.list()->viewport()->width(), 10000), Qt::TextWordWrap, text).height());
    EXPECT_LT(lines, 3 * metrics.lineSpacing());
}

// With two hundred messages a keystroke only takes out the rows that stop
// matching: the model is never reset and a row that still matches keeps its index.
TEST_F(HistoryViewTest, AKeystrokeTakesOutOnlyTheRowsThatStopMatching) {
    history.set(journal());
    ASSERT_EQ(rows().rowCount(), 200);
    const QPersistentModelIndex meeting = rows().index(9, 0);
    ASSERT_EQ(meeting.data(NotificationHistoryModel::idRole).toString(), "m190");
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(&rows(), &QAbstractItemModel::rowsRemoved);

    QTest::keyClicks(view.search(), QStringLiteral("toplanti"));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(removals.count(), 0);
    EXPECT_EQ(rows().rowCount(), 20);
    EXPECT_EQ(shownIds(), [] {
        QStringList expected;
        for (const NotificationMessage& m : ZiboNotificationHistory::entries(journal(), QStringLiteral("toplanti")))
            expected << m.id;
        return expected;
    }());
    ASSERT_TRUE(meeting.isValid());
    EXPECT_EQ(meeting.row(), 0) << "the newest meeting leads";

    view.clearButton()->click();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(rows().rowCount(), 200);
    EXPECT_EQ(meeting.row(), 9);
}

// A new message is inserted at the top and the oldest leaves the end; the
// rows in between keep their place.
TEST_F(HistoryViewTest, ANewMessageIsInsertedAboveTheShownOnes) {
    history.set(journal());
    const QPersistentModelIndex newest = rows().index(0, 0);
    QSignalSpy resets(&rows(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&rows(), &QAbstractItemModel::rowsInserted);
    history.set(journal(1));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 1);
    ASSERT_EQ(rows().rowCount(), 200);
    EXPECT_EQ(shownIds().first(), "m200");
    EXPECT_EQ(shownIds().last(), "m1");
    ASSERT_TRUE(newest.isValid());
    EXPECT_EQ(newest.data(NotificationHistoryModel::idRole).toString(), "m199");
    EXPECT_EQ(newest.row(), 1);
}

TEST_F(HistoryViewTest, TheKeyboardMovesThroughTheMessagesAndCopiesOne) {
    history.set({message("a", "WhatsApp — Merhaba", 0), message("b", "Pil — %15", 1)});
    view.resize(420, 500);
    view.show();
    view.list()->setFocus();
    QTest::keyClick(view.list(), Qt::Key_Down);
    QTest::keyClick(view.list(), Qt::Key_Down);
    ASSERT_TRUE(view.list()->currentIndex().isValid());
    EXPECT_EQ(view.list()->currentIndex().data(NotificationHistoryModel::idRole).toString(), "a");
    EXPECT_TRUE(view.list()->selectionModel()->isSelected(view.list()->currentIndex()));
    QTest::keyClick(view.list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "WhatsApp — Merhaba");
}

TEST_F(HistoryViewTest, TheSaveErrorStandsOnlyWhileThereIsOne) {
    history.set({message("a", "Slack — 5 bildirim", 0)},
                QStringLiteral("Bildirim geçmişi bu bilgisayara kaydedilemedi."));
    view.resize(420, 500);
    view.show();
    EXPECT_TRUE(labels().contains("Bildirim geçmişi bu bilgisayara kaydedilemedi."));
    const QLabel* error = nullptr;
    for (const QLabel* l : view.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Bildirim geçmişi bu bilgisayara kaydedilemedi.")) error = l;
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // The picture shows the red line above the footnote.
    const QImage picture = view.grab().toImage();
    const QPoint centre = error->mapTo(&view, QPoint(2, error->height() / 2));
    bool red = false;
    for (int x = centre.x(); x < centre.x() + 80 && !red; ++x) {
        const QColor pixel =
            picture.pixelColor(x * picture.width() / view.width(), centre.y() * picture.height() / view.height());
        red = pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(test::saveScreenshot(view, QStringLiteral("notifications-history")));
    history.set({message("a", "Slack — 5 bildirim", 0)});
    EXPECT_FALSE(error->isVisible());
}

}  // namespace
}  // namespace tavlo::notifications
