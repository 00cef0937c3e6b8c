#include <gtest/gtest.h>
#include <QApplication>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "KitFixture.h"
#include "Legibility.h"
#include "server/MokuMemories.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"
#include "settings/MemoryList.h"
#include "settings/MemoryRules.h"
#include "settings/MemorySummaryCard.h"
#include "settings/MokuMemoryView.h"
#include "support/ScreenReaderActions.h"
#include "ui/KeyboardHabits.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"

namespace tavlo::settings {
namespace {

using server::MokuMemory;
using ::tavlo::test::Response;

MokuMemory memory(const QString& id, const QString& kind, const QString& content, bool pinned = false,
                  const QString& updatedAt = QStringLiteral("2024-05-01T12:00:00.250Z")) {
    return MokuMemory{id, kind, content, pinned, QStringLiteral("2024-01-01T00:00:00.000Z"), updatedAt};
}

QStringList ids(const QList<MokuMemory>& memories) {
    QStringList list;
    for (const MokuMemory& m : memories) list << m.id;
    return list;
}

TEST(MemoryRulesTest, TheSearchMatchesContentOrKindLabelAndTheLimitCountsGraphemesInsideBlanks) {
    const QList<MokuMemory> memories{memory("1", "decision", "Sunucu taşınacak"),
                                     memory("2", "fact", "İstanbul’da yaşıyor"),
                                     memory("3", "explicit", "Kısa özet sever")};
    const struct {
        QString search;
        QStringList found;
    } searches[] = {
        {QStringLiteral("Karar"), {"1"}},        {QStringLiteral("karar"), {"1"}},
        {QStringLiteral("  "), {"1", "2", "3"}}, {QStringLiteral("istanbul"), {"2"}},
        {QStringLiteral("eklediğin"), {"3"}},    {QStringLiteral("yok"), {}},
    };
    for (const auto& s : searches)
        EXPECT_EQ(ids(filteredMemories(memories, s.search)), s.found) << s.search.toStdString();

    const QString limit(kMemoryLimit, u'a');
    const struct {
        QString text;
        bool fits;
    } texts[] = {
        {QString(), false},
        {QStringLiteral(" \n\t "), false},
        {QStringLiteral("  ") + limit + QStringLiteral("\n"), true},
        {limit + u'a', false},
        {QString(kMemoryLimit - 1, u'a') + QStringLiteral("👩‍💻"), true},
        {QString(kMemoryLimit, u'a') + QStringLiteral("👩‍💻"), false},
    };
    for (const auto& t : texts) EXPECT_EQ(fitsMemoryLimit(t.text), t.fits) << t.text.size();
    EXPECT_EQ(memoryCounter(QStringLiteral("  ") + limit), QStringLiteral("1202/1.200"));
    EXPECT_EQ(memoryKindSymbol(QStringLiteral("explicit")), QStringLiteral("plus.bubble"));
}

TEST(MemorySummaryCardTest, TheDetailFollowsTheFirstRuleThatApplies) {
    EXPECT_EQ(MemorySummaryCard::detail(false, false, true, 3),
              QStringLiteral("Giriş yaptığında Zibo’nun senin için hatırladıklarını burada yönetebilirsin."));
    EXPECT_EQ(MemorySummaryCard::detail(true, true, false, 0), QStringLiteral("Hafızan hazırlanıyor…"));
    EXPECT_EQ(MemorySummaryCard::detail(true, true, true, 1),
              QStringLiteral("1 aktif bilgi · Gör, düzelt, sabitle veya unuttur."));
    EXPECT_EQ(MemorySummaryCard::detail(true, false, true, 0),
              QStringLiteral("Henüz kalıcı bir bilgi yok. Zibo’ya neyi hatırlamasını istediğini söyleyebilirsin."));
    EXPECT_EQ(MemorySummaryCard::detail(true, false, false, 0),
              QStringLiteral("Hatırladıklarını gör, düzelt, sabitle veya unuttur."));
}

class MemoryViewTest : public ::tavlo::test::ServerTest {
protected:
    MemoryViewTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
    }
    void list(const QList<MokuMemory>& memories) {
        QJsonArray array;
        for (const MokuMemory& m : memories) array.append(m.toJson());
        server.route("GET", "/api/memories", Response::json(200, QJsonObject{{"memories", array}}));
    }
    void open(bool signedIn = true) {
        view = std::make_unique<MokuMemoryView>(store, signedIn,
                                                MemoryViewActions{[this] { ++backs; }, [this] { ++signIns; }});
        view->resize(620, 720);
        view->show();
    }
    bool load() {
        store.refresh(true);
        return waitUntil([&] { return !store.busy(); });
    }
    bool settled() {
        return waitUntil([&] { return !store.busy(); });
    }
    int posts() const { return int(server.requests("POST", QStringLiteral("/api/memories")).size()); }

    ui::kit::test::KitAppearance look;
    server::MokuWorkspaceAPI api{clock};
    server::MokuMemories store{server::workspaceRequest(api)};
    std::unique_ptr<MokuMemoryView> view;
    int backs = 0, signIns = 0;
};

TEST_F(MemoryViewTest, AFailedFirstFetchShowsTheErrorAndNoEmptyState) {
    server.route("GET", "/api/memories", Response::json(500, QJsonObject{{"message", "Sunucu hatası"}}));
    open();
    ASSERT_TRUE(load());
    EXPECT_TRUE(view->status()->isVisible());
    EXPECT_EQ(view->status()->textColour(), ui::kit::colour(ui::ColourRole::error));
    EXPECT_EQ(view->status()->plate(), ui::kit::withOpacity(ui::kit::colour(ui::ColourRole::red), 0.07));
    EXPECT_FALSE(view->emptyState()->isVisible());
    EXPECT_FALSE(view->loading()->isVisible());
    EXPECT_TRUE(view->refreshButton()->isEnabled());

    list({});
    view->refreshButton()->click();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_EQ(view->emptyTitle()->text(), QStringLiteral("Zibo’nun hafızası henüz boş"));
    EXPECT_FALSE(view->searchRow()->isVisible());
}

// "Hatırla" pressed by the keyboard: while the memory is sent the user stays in the text, and once it is remembered
// the keyboard goes to the add button that takes the composer's place, not to the settings' sidebar.
TEST_F(MemoryViewTest, RememberingHandsTheKeyboardToTheTextThenToTheAddButton) {
    ui::installKeyboardHabits();
    list({});
    open();
    ASSERT_TRUE(load());
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->openComposer();
    QTest::keyClicks(view->composer(), QStringLiteral("Sabah kisa bir ozet ister"));
    server.route("POST", "/api/memories",
                 ::tavlo::test::delayed(
                     std::chrono::milliseconds(200),
                     Response::json(200, QJsonObject{{"memory", memory("2", "explicit", "Sabah kisa bir ozet ister",
                                                                       false, "2024-06-01T00:00:00.000Z")
                                                                    .toJson()}})));
    view->rememberButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->rememberButton(), Qt::Key_Space);
    ASSERT_TRUE(store.busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->composer()->hasFocus(); }, 20000)) << "while it is sent";
    ASSERT_TRUE(settled());
    ASSERT_FALSE(view->adding());
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return QApplication::focusWidget() != nullptr &&
                   QApplication::focusWidget()->objectName() == QLatin1String("memoryAdd");
        },
        20000))
        << "once it is remembered";
}

TEST_F(MemoryViewTest, ReturnAddsEscapeClosesAndABlankDraftSendsNothing) {
    list({memory("1", "fact", "Kahveyi sade içer")});
    open();
    ASSERT_TRUE(load());
    EXPECT_EQ(view->overviewTitle()->text(), QStringLiteral("1 bilgi hatırlanıyor"));
    view->openComposer();
    QPlainTextEdit* composer = view->composer();
    QTest::keyClicks(composer, QStringLiteral("   "));
    QTest::keyClick(composer, Qt::Key_Return);
    EXPECT_EQ(posts(), 0);
    EXPECT_FALSE(view->rememberButton()->isEnabled());

    // Shift+Return breaks the line; Return adds.
    composer->clear();
    QTest::keyClicks(composer, QStringLiteral("Sabah"));
    QTest::keyClick(composer, Qt::Key_Return, Qt::ShiftModifier);
    composer->insertPlainText(QStringLiteral("özet ister"));
    EXPECT_EQ(composer->toPlainText(), QStringLiteral("Sabah\nözet ister"));
    server.route(
        "POST", "/api/memories",
        Response::json(
            200,
            QJsonObject{
                {"memory", memory("2", "explicit", "Sabah\nözet ister", false, "2024-06-01T00:00:00.000Z").toJson()}}));
    QTest::keyClick(composer, Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests("POST", QStringLiteral("/api/memories")).last().body).object(),
              (QJsonObject{{"content", "Sabah\nözet ister"}, {"kind", "explicit"}, {"pinned", false}}));
    EXPECT_FALSE(view->adding());
    EXPECT_EQ(view->status()->text(), QStringLiteral("Zibo bunu hatırlayacak."));
    EXPECT_EQ(view->model().memories().size(), 2);

    view->openComposer();
    view->composer()->insertPlainText(QStringLiteral("yarım"));
    QTest::keyClick(view->composer(), Qt::Key_Escape);
    EXPECT_FALSE(view->adding());
    EXPECT_EQ(posts(), 1);
}

TEST_F(MemoryViewTest, TheCounterCountsAsTypedWhileTheButtonLooksAtTheTrimmedText) {
    list({});
    open();
    ASSERT_TRUE(load());
    view->openComposer();
    view->composer()->setPlainText(QStringLiteral("  ") + QString(kMemoryLimit, u'ş') + QStringLiteral("  "));
    EXPECT_EQ(view->counter()->text(), QStringLiteral("1204/1.200"));
    // Over the limit, in the error's text shade (the signal red itself does not read on a light card).
    EXPECT_EQ(view->counter()->palette().color(QPalette::WindowText), ui::kit::colour(ui::ColourRole::error));
    EXPECT_TRUE(view->rememberButton()->isEnabled());
    view->composer()->setPlainText(QString(kMemoryLimit + 1, u'ş'));
    EXPECT_FALSE(view->rememberButton()->isEnabled());
}

TEST_F(MemoryViewTest, SearchEmptyStateAndACancelledForgetSendsNothing) {
    list({memory("1", "decision", "Sunucu taşınacak", true), memory("2", "fact", "Kedisi var")});
    open();
    ASSERT_TRUE(load());
    view->setSearch(QStringLiteral("Karar"));
    EXPECT_EQ(ids(view->model().memories()), QStringList{"1"});
    EXPECT_EQ(view->resultCount()->text(), QStringLiteral("1"));
    view->setSearch(QStringLiteral("zzz"));
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_EQ(view->emptyTitle()->text(), QStringLiteral("Eşleşen bilgi bulunamadı"));
    EXPECT_EQ(view->resultCount()->text(), QStringLiteral("0"));
    view->setSearch(QString());
    // A search a screen reader or dictation sets in the field, with no key pressed, searches as typing does.
    ::tavlo::test::setTextAsScreenReader(*view->searchField(), QStringLiteral("Kedisi"));
    EXPECT_EQ(ids(view->model().memories()), QStringList{"2"});
    ::tavlo::test::setTextAsScreenReader(*view->searchField(), QString());
    EXPECT_EQ(view->model().memories().size(), 2);

    QWidget* shown = nullptr;
    QObject::connect(view.get(), &MokuMemoryView::forgetConfirmationShown, [&](QWidget* box) { shown = box; });
    view->confirmForget(QStringLiteral("2"));
    ASSERT_NE(shown, nullptr);
    shown->findChild<QPushButton*>(QStringLiteral("keepMemory"))->click();
    EXPECT_TRUE(server.requests("DELETE", QStringLiteral("/api/memories/2")).isEmpty());

    server.route("DELETE", "/api/memories/2", Response::json(200, QJsonObject()));
    view->confirmForget(QStringLiteral("2"));
    shown->findChild<QPushButton*>(QStringLiteral("confirmForget"))->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requests("DELETE", QStringLiteral("/api/memories/2")).size(), 1);
    EXPECT_EQ(ids(view->model().memories()), QStringList{"1"});
    EXPECT_EQ(view->status()->text(), QStringLiteral("Zibo bu bilgiyi unuttu."));
}

TEST_F(MemoryViewTest, ARowEditsInPlaceAndABlankDraftStaysOpenWithoutARequest) {
    list({memory("1", "fact", "Kedisi var")});
    open();
    ASSERT_TRUE(load());
    view->beginEditing(QStringLiteral("1"));
    MemoryRowEditor* editor = view->editor(QStringLiteral("1"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text()->toPlainText(), QStringLiteral("Kedisi var"));
    editor->text()->setPlainText(QStringLiteral("  \n "));
    QTest::keyClick(editor->text(), Qt::Key_Return);
    EXPECT_TRUE(server.requests("PATCH", QStringLiteral("/api/memories/1")).isEmpty());
    EXPECT_EQ(view->status()->text(), QStringLiteral("Hafıza bilgisi 1–1.200 karakter olmalı."));
    ASSERT_NE(view->editor(QStringLiteral("1")), nullptr);

    server.route(
        "PATCH", "/api/memories/1",
        Response::json(
            200, QJsonObject{
                     {"memory", memory("1", "fact", "İki kedisi var", false, "2024-07-01T00:00:00.000Z").toJson()}}));
    editor = view->editor(QStringLiteral("1"));
    editor->text()->setPlainText(QStringLiteral(" İki kedisi var "));
    QTest::keyClick(editor->text(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    EXPECT_EQ(QJsonDocument::fromJson(server.requests("PATCH", QStringLiteral("/api/memories/1")).last().body).object(),
              (QJsonObject{{"content", "İki kedisi var"}}));
    EXPECT_EQ(view->editor(QStringLiteral("1")), nullptr);
    EXPECT_EQ(view->model().at(0).content, QStringLiteral("İki kedisi var"));
}

TEST_F(MemoryViewTest, SignedOutShowsOnlyTheSignInCardAndTheListIsDrawn) {
    open(false);
    EXPECT_EQ(view->refreshButton(), nullptr);
    ASSERT_NE(view->signedOutCard(), nullptr);
    view->signedOutCard()->findChild<QAbstractButton*>(QStringLiteral("memorySignIn"))->click();
    EXPECT_EQ(signIns, 1);

    list({memory("1", "preference", "Kısa yanıt ister", true), memory("2", "event", "Mayısta taşındı")});
    open();
    ASSERT_TRUE(load());
    QApplication::processEvents();
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(*view, QStringLiteral("settings-memories"), base);
    const QRect first = view->list()->visualRect(view->model().index(0));
    ASSERT_TRUE(first.isValid());
    // The row's card plate over the window.
    const QPoint plate = view->list()->viewport()->mapTo(view.get(), QPoint(first.center().x(), first.top() + 6));
    const QColor card = ui::kit::test::blended(ui::roleColour(ui::ColourRole::card, vude::ColorScheme::light), base);
    EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, plate), card, 6))
        << ui::kit::test::pixel(image, plate).name().toStdString();
}

TEST_F(MemoryViewTest, TheManagerIsLegibleInEitherScheme) {
    list({memory("1", "preference", "Kısa yanıt ister", true), memory("2", "event", "Mayısta taşındı")});
    open();
    ASSERT_TRUE(load());
    for (const vude::ColorScheme scheme : {vude::ColorScheme::dark, vude::ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("settings-memories"), scheme);
    }
}

// The failure and the notice banners, and a counter over its limit, read on their plates in either scheme.
TEST_F(MemoryViewTest, ItsMessagesAndAnOverLongCountReadInEitherScheme) {
    server.route("GET", "/api/memories", Response::json(500, QJsonObject{{"message", "Sunucu hatası"}}));
    open();
    ASSERT_TRUE(load());
    ASSERT_TRUE(view->status()->isVisible());
    view->openComposer();
    QPlainTextEdit* composer = view->composer();
    composer->setPlainText(QString(1201, QLatin1Char('a')));
    auto* counter = view->findChild<QLabel*>(QStringLiteral("memoryCounter"));
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->isVisible());
    for (const vude::ColorScheme scheme : {vude::ColorScheme::light, vude::ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("settings-memories-failure"), scheme);
    }

    server.route("POST", "/api/memories",
                 Response::json(201, QJsonObject{{"memory", memory("2", "explicit", "Çay sever").toJson()}}));
    composer->setPlainText(QStringLiteral("Çay sever"));
    QTest::keyClick(composer, Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_EQ(view->status()->text(), QStringLiteral("Zibo bunu hatırlayacak."));
    for (const vude::ColorScheme scheme : {vude::ColorScheme::light, vude::ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("settings-memories-notice"), scheme);
    }
}

}  // namespace
}  // namespace tavlo::settings
