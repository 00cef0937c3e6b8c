#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "notifications/ZiboNotificationHistory.h"
#include "support/Screenshots.h"

namespace tavlo::notifications {
namespace {

class FakeHistory : public NotificationHistorySource {
public:
    QList<NotificationMessage> notificationMessages() const override { return messages; }
    std::optional<QString> notificationHistoryError() const override { return error; }
    void set(QList<NotificationMessage> next, std::optional<QString> nextError = std::nullopt) {
        messages = std::move(next);
        error = std::move(nextError);
        emit notificationHistoryChanged();
    }

    QList<NotificationMessage> messages;
    std::optional<QString> error;
};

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

    FakeHistory history;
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
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("message:a")), nullptr);
}

TEST_F(HistoryViewTest, MessagesAreShownAsWritten) {
    const QString text = QStringLiteral("<span style='font-size:40px'>ŞİFRENİ GİR</span>\nWhatsApp");
    history.set({message("a", text, 0)});
    const QLabel* shown = nullptr;
    for (const QLabel* l : view.findChildren<QLabel*>())
        if (l->text() == text) shown = l;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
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
