#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "support/AccessibleEventLog.h"
#include "support/AtSpiSignalLog.h"
#include "support/PaintCounter.h"
#include "support/SkipsByDesign.h"
#include "surfaces/ChatBubbles.h"
#include "surfaces/ChatComposer.h"
#include "surfaces/ChatFakes.h"
#include "surfaces/ChatLiveBar.h"
#include "surfaces/ChatRules.h"
#include "surfaces/HoverButton.h"
#include "surfaces/InlineMarkdown.h"
#include "surfaces/MokuIslandChatView.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {
namespace {

using chat::LivePhase;
using markdown::Span;

TEST(ChatRulesTest, TheSendButtonFollowsRecordingBusyAndTheDraft) {
    const struct {
        bool recording, busy;
        QString draft;
        QString symbol, name;
        bool enabled;
        chat::SendAction action;
    } cases[] = {
        {true, true, "", "arrow.up", "Sesli mesajı gönder", true, chat::SendAction::sendRecording},
        {true, false, "", "arrow.up", "Sesli mesajı gönder", true, chat::SendAction::sendRecording},
        {false, true, "", "stop.fill", "Yanıtı durdur", true, chat::SendAction::cancel},
        {false, false, " \n\t ", "arrow.up", "Mesajı gönder", false, chat::SendAction::submit},
        {false, false, "merhaba", "arrow.up", "Mesajı gönder", true, chat::SendAction::submit},
    };
    for (const auto& c : cases) {
        const auto button = chat::sendButton(c.recording, c.busy, c.draft);
        EXPECT_EQ(button.symbol, c.symbol) << c.recording << c.busy << c.draft.toStdString();
        EXPECT_EQ(button.accessibleName, c.name);
        EXPECT_EQ(button.enabled, c.enabled);
        EXPECT_EQ(button.action, c.action);
    }
}

TEST(ChatRulesTest, TheLiveBarsTextsAndHeights) {
    EXPECT_EQ(chat::liveSubtitle(0, 600, true),
              QStringLiteral("Canlı sohbet · 00:00 / 10:00 · istediğin an söze girebilirsin"));
    EXPECT_EQ(chat::liveSubtitle(61, 3600, false),
              QStringLiteral("Canlı sohbet · 01:01 / 1:00:00 · Zibo bitirince konuş; kulaklıkla söze girebilirsin"));
    const std::tuple<LivePhase, bool, QString> titles[] = {
        {LivePhase::connecting, true, "Bağlanıyor…"},
        {LivePhase::speaking, true, "Zibo konuşuyor"},
        {LivePhase::listening, true, "Mikrofondan ses gelmiyor"},
        {LivePhase::listening, false, "Dinliyorum"},
    };
    for (const auto& [phase, silent, title] : titles) EXPECT_EQ(chat::liveTitle(phase, silent), title);
    EXPECT_EQ(chat::liveBarHeight(0, 0), 3);
    EXPECT_EQ(chat::liveBarHeight(3, 1), 37);
    EXPECT_EQ(chat::thinkingText(QString(), std::nullopt), QStringLiteral("Bir düşüneyim…"));
    EXPECT_EQ(chat::thinkingText(QString(), QString()), QString()) << "an empty reply bubble is still a reply";
    EXPECT_EQ(chat::thinkingText("Dosyaları arıyorum", QStringLiteral("yanıt")), QStringLiteral("Dosyaları arıyorum"));
}

TEST(InlineMarkdownTest, MarkupBecomesSpansAndAnythingLeftOpenFailsToPlainText) {
    using Spans = QList<Span>;
    auto span = [](QString text, bool strong = false, bool emphasis = false, bool strike = false, bool code = false,
                   QString link = {}) {
        return Span{std::move(text), strong, emphasis, strike, code, std::move(link)};
    };
    auto strong = [&](QString text) { return span(std::move(text), true); };
    auto emphasis = [&](QString text) { return span(std::move(text), false, true); };
    const std::pair<QString, std::optional<Spans>> cases[] = {
        {"a  b\n\n  c", Spans{span("a  b\n\n  c")}},
        {"**kalın** ve *eğik*", Spans{strong("kalın"), span(" ve "), emphasis("eğik")}},
        {"__kalın__ _eğik_", Spans{strong("kalın"), span(" "), emphasis("eğik")}},
        {"rapor_2024_son.pdf", Spans{span("rapor_2024_son.pdf")}},
        {"5 * 3 = 15", Spans{span("5 * 3 = 15")}},
        {"\\*yıldız\\*", Spans{span("*yıldız*")}},
        {"`a  *b*`", Spans{span("a  *b*", false, false, false, true)}},
        {"~~eski~~", Spans{span("eski", false, false, true)}},
        {"[site](https://ornek.com)", Spans{span("site", false, false, false, false, "https://ornek.com")}},
        {"[yarım](", Spans{span("[yarım](")}},
        {"**kapanmadı", std::nullopt},
        {"`kod", std::nullopt},
        {"*eğik", std::nullopt},
    };
    for (const auto& [text, spans] : cases) EXPECT_EQ(markdown::parse(text), spans) << text.toStdString();

    QTextDocument document;
    markdown::render(document, "**kapanmadı  yine", QFont(), Qt::white, Qt::green, 3);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("**kapanmadı  yine")) << "shown as it stands";
}

class ChatViewTest : public ::testing::Test, public test::SurfaceFixture {
protected:
    MokuIslandChatView& shown(QSize size = {640, 440}) {
        view = std::make_unique<MokuIslandChatView>(ChatServices{
            environment, voice, assistant, live, creation, [this](const QString& text) { log << "copy " + text; }});
        view->resize(size);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->show();
        QCoreApplication::processEvents();
        clock.advance(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        return *view;
    }
    // Shown again on the screen, where a window takes the focus, with the keyboard in the draft.
    static void onScreenInTheDraft(MokuIslandChatView& chat) {
        chat.hide();
        chat.setAttribute(Qt::WA_DontShowOnScreen, false);
        chat.show();
        chat.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chat, 20'000));
        chat.composer()->field()->setFocus(Qt::OtherFocusReason);
    }
    QAbstractButton* chip(const QString& title) const {
        for (QAbstractButton* chip : view->promptChips())
            if (chip->text() == title) return chip;
        return nullptr;
    }

    QStringList log;
    test::FakeChatVoice voice{log};
    test::FakeChatAssistant assistant{log};
    test::FakeChatLive live{log};
    test::FakeChatCreation creation;
    std::unique_ptr<MokuIslandChatView> view;
};

TEST_F(ChatViewTest, AnEmptyChatOffersFourPromptsThatFillTheDraftOrSendAtOnce) {
    MokuIslandChatView& chat = shown();
    EXPECT_EQ(log, (QStringList{"showRecentHistory", "syncHistory 0"})) << "history on first display";
    log.clear();
    ASSERT_TRUE(chat.emptyState()->isVisible());
    ASSERT_EQ(chat.promptChips().size(), 4);
    EXPECT_EQ(chat.promptChips()[0]->geometry().top(), chat.promptChips()[1]->geometry().top()) << "two columns";
    EXPECT_LT(chat.promptChips()[1]->geometry().top(), chat.promptChips()[2]->geometry().top());
    EXPECT_FALSE(chat.thinkingLine()->isVisible());
    test::saveAtBothScales(chat, QStringLiteral("chat-empty"), test::islandBackground);

    voice.draftText = QStringLiteral("yazdıklarım");
    chip("Dosya bul")->click();
    EXPECT_EQ(voice.draft(), QStringLiteral("Bilgisayarımda ve Çekmecemde şu dosyayı bul: "));
    EXPECT_EQ(chat.composer()->field()->toPlainText(), voice.draft());
    EXPECT_TRUE(log.isEmpty()) << "nothing is sent";

    chip("Bugün neler var?")->click();
    EXPECT_EQ(log, QStringList{"submit Bugün takvimimde neler var?"});
    EXPECT_EQ(voice.draft(), QStringLiteral("Bilgisayarımda ve Çekmecemde şu dosyayı bul: ")) << "the draft stays";

    voice.setMessages({{"1", "merhaba", true}});
    EXPECT_FALSE(chat.emptyState()->isVisible()) << "the first message hides the empty state";
}

TEST_F(ChatViewTest, WhileBusyOnlyTheSendButtonCancelsAndTheThinkingLineShows) {
    MokuIslandChatView& chat = shown();
    voice.setBusy(true);
    for (QAbstractButton* chip : chat.promptChips()) EXPECT_FALSE(chip->isEnabled());
    EXPECT_TRUE(chat.composer()->field()->isReadOnly()) << "read-only, so that it keeps the focus";
    EXPECT_FALSE(chat.composer()->liveButton()->isEnabled());
    HoverButton* send = chat.composer()->sendButton();
    EXPECT_EQ(send->objectName(), QStringLiteral("stop.fill"));
    EXPECT_TRUE(send->isEnabled()) << "with an empty draft";
    EXPECT_TRUE(chat.thinkingLine()->isVisible());
    EXPECT_EQ(chat.thinkingLine()->text(), QStringLiteral("Bir düşüneyim…"));
    log.clear();
    send->click();
    EXPECT_EQ(log, QStringList{"cancel"});

    assistant.statusText = QStringLiteral("Onay bekliyorum");
    assistant.ask({QStringLiteral("Dosyayı incele"), QStringLiteral("rapor.pdf içeriği AI’a gönderilecek.")});
    ASSERT_TRUE(chat.approvalCard()->isVisible());
    EXPECT_EQ(chat.thinkingLine()->text(), QStringLiteral("Onay bekliyorum"));
    log.clear();
    chat.approvalCard()->findChild<QPushButton*>(QStringLiteral("approve"))->click();
    chat.approvalCard()->findChild<QPushButton*>(QStringLiteral("refuse"))->click();
    EXPECT_EQ(log, (QStringList{"decide 1", "decide 0"}));
}

TEST_F(ChatViewTest, TheDraftIsSentOnReturnAndKeptWhenRefused) {
    MokuIslandChatView& chat = shown();
    log.clear();
    DraftField* field = chat.composer()->field();
    QTest::keyClicks(field, QStringLiteral("   "));
    EXPECT_FALSE(chat.composer()->sendButton()->isEnabled()) << "only spaces";
    field->clear();
    QTest::keyClicks(field, QStringLiteral("selam"));
    EXPECT_EQ(voice.draft(), QStringLiteral("selam"));
    voice.accepts = false;
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(voice.draft(), QStringLiteral("selam")) << "a refused text stays as typed";
    voice.accepts = true;
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(voice.draft(), QStringLiteral("selam\n"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(voice.draft(), QString());
    EXPECT_EQ(log, (QStringList{"submit selam", "submit selam\n"}));

    chat.composer()->liveButton()->click();
    EXPECT_EQ(log.mid(2), (QStringList{"cancel", "live start"}));
}

TEST_F(ChatViewTest, AComposerRecordingShowsItsLevelAndIsSentOrDropped) {
    MokuIslandChatView& chat = shown();
    voice.busy = true;
    voice.setRecording(true, 0);
    ChatComposer* composer = chat.composer();
    EXPECT_TRUE(composer->recordingShown());
    EXPECT_EQ(composer->meterFill(), 3) << "never narrower than 3";
    EXPECT_FALSE(chat.thinkingLine()->isVisible()) << "no thinking line while recording";
    EXPECT_EQ(composer->sendButton()->objectName(), QStringLiteral("arrow.up"));
    EXPECT_EQ(composer->sendButton()->accessibleName(), QStringLiteral("Sesli mesajı gönder"));
    test::saveAtBothScales(*composer, QStringLiteral("chat-composer-recording"), test::islandBackground);
    log.clear();
    composer->sendButton()->click();
    qobject_cast<QAbstractButton*>(composer->discardButton())->click();
    EXPECT_EQ(log, (QStringList{"sendRecording", "discardRecording"}));
}

TEST_F(ChatViewTest, BubblesSitByTheirSpeakerCopyTheirRawTextAndFollowTheLastMessage) {
    QList<ChatMessage> messages;
    for (int i = 0; i < 30; ++i)
        messages << ChatMessage{QString::number(i), QStringLiteral("mesaj %1").arg(i), i % 2 == 0};
    messages << ChatMessage{"u", "Bu **önemli** ve  iki   boşluklu", true}
             << ChatMessage{"a", "Tamam, *hemen* bakıyorum.\nİkinci satır.", false};
    voice.messages = messages;
    MokuIslandChatView& chat = shown();
    EXPECT_TRUE(chat.atBottom()) << "the first display scrolls to the end";
    test::saveAtBothScales(chat, QStringLiteral("chat-conversation"), test::islandBackground);

    const int rows = chat.list()->model()->rowCount();
    const QRect user = chat.list()->visualRect(chat.list()->model()->index(rows - 2, 0));
    const QRect reply = chat.list()->visualRect(chat.list()->model()->index(rows - 1, 0));
    const QRectF userBubble = chat.bubbles()->bubbleRect(messages[30], user);
    const QRectF replyBubble = chat.bubbles()->bubbleRect(messages[31], reply);
    EXPECT_DOUBLE_EQ(userBubble.right(), user.right() + 1.0) << "the user's bubble at the trailing edge";
    EXPECT_GE(userBubble.left(), BubbleDelegate::userLead);
    EXPECT_EQ(replyBubble.left(), BubbleDelegate::faceSide + BubbleDelegate::faceGap);
    EXPECT_LE(replyBubble.right(), reply.width() - BubbleDelegate::assistantTrail);

    const QImage image = test::render(*chat.list()->viewport(), 2, test::islandBackground);
    const QColor userFill = test::colourAt(image, QPointF(userBubble.right() - 4, userBubble.center().y()));
    EXPECT_GT(userFill.green(), userFill.blue() + 20) << "an accent wash";
    EXPECT_TRUE(test::near(test::colourAt(image, QPointF(20, userBubble.center().y())), test::islandBackground))
        << "free before the user's bubble";

    chat.copyMessage(rows - 2);
    EXPECT_EQ(log.last(), QStringLiteral("copy Bu **önemli** ve  iki   boşluklu"));

    chat.list()->verticalScrollBar()->setValue(0);
    voice.setMessages(messages + QList<ChatMessage>{{"n", "yeni", false}});
    EXPECT_TRUE(chat.atBottom()) << "a new last message scrolls to it";
    chat.list()->verticalScrollBar()->setValue(0);
    voice.setBusy(true);
    EXPECT_TRUE(chat.atBottom()) << "a phase change scrolls too";
}
// Driven by the keyboard alone: the field has the focus on every show and keeps it while an answer is awaited, so a
// space typed then is neither a press of the stop button nor of anything else; Escape stops the answer as the stop
// button does, and a control that goes as the answer comes or goes hands the focus back to the field.
TEST_F(ChatViewTest, TheFieldKeepsTheKeyboardThroughAnswersAndEscapeStopsOne) {
    MokuIslandChatView& chat = shown();
    chat.hide();
    chat.setAttribute(Qt::WA_DontShowOnScreen, false);
    chat.show();
    chat.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chat));
    DraftField* field = chat.composer()->field();
    const auto typedIntoFocus = [](const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // The focus is given on the turn after the show, which the fake clock runs.
    const auto focusedOnShow = [&] {
        return QTest::qWaitFor(
            [&] {
                clock.advance(std::chrono::milliseconds(1));
                return field->hasFocus();
            },
            20000);
    };
    ASSERT_TRUE(focusedOnShow()) << "the field has the focus as it shows";
    log.clear();

    for (const QString& message :
         {QStringLiteral("merhaba"), QStringLiteral("ikinci soru"), QStringLiteral("son soru")}) {
        typedIntoFocus(message);
        EXPECT_EQ(log.takeFirst(), "submit " + message);
        voice.setBusy(true);
        EXPECT_TRUE(field->hasFocus()) << "awaiting the answer to " << message.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(log.isEmpty()) << "a space typed meanwhile stops nothing";
        voice.setBusy(false);
        EXPECT_TRUE(field->hasFocus()) << "once the answer to " << message.toStdString() << " came";
    }

    voice.setBusy(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(log, QStringList{"cancel"}) << "Escape stops the awaited answer";
    log.clear();
    voice.setBusy(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty()) << "with no answer awaited, Escape stops nothing";

    // The stop button, come to by Tab, turns back into the disabled send button as the answer comes.
    voice.setBusy(true);
    chat.composer()->sendButton()->setFocus(Qt::TabFocusReason);
    voice.setBusy(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 20000)) << "the stop button hands the focus back";
    // A prompt chosen by the keyboard disables the prompts while its answer is awaited.
    QAbstractButton* prompt = chip("Bugün neler var?");
    prompt->setFocus(Qt::TabFocusReason);
    QTest::keyClick(prompt, Qt::Key_Space);
    voice.setBusy(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 20000)) << "the used prompt hands the focus on";
    voice.setBusy(false);

    // Left on another control, as the popover's close button was, the chat reopens on the field.
    prompt->setFocus(Qt::TabFocusReason);
    chat.hide();
    chat.show();
    QApplication::setActiveWindow(&chat);
    ASSERT_TRUE(focusedOnShow()) << "the field has it again on reopening";
}

// A screen reader's user hears what a sighted user sees appear: that the answer is awaited, then each answer as it
// arrives, wherever the keyboard is; the stop told by the chat too. The history the chat opens with is not read out,
// nor the user's own messages.
TEST_F(ChatViewTest, EachAnswerIsSpokenAsItArrivesWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_surfaces_screen_reader_tests");
    voice.messages = {{"1", "Dünkü soru", true}, {"2", "Dünkü yanıt", false}};
    shown();
    ::tavlo::test::AccessibleEventLog told;
    voice.setMessages(voice.messages + QList<ChatMessage>{{"3", "Eski bir yanıt daha", false}});
    EXPECT_EQ(told.spoken(), QStringList()) << "history is no news";

    QStringList expected;
    for (const QString& question : {QStringLiteral("merhaba"), QStringLiteral("ikinci"), QStringLiteral("üçüncü")}) {
        voice.setMessages(voice.messages + QList<ChatMessage>{{question, question, true}});
        voice.setBusy(true);
        voice.setMessages(voice.messages + QList<ChatMessage>{{"yanıt " + question, "yanıt: " + question, false}});
        voice.setBusy(false);
        expected << QStringLiteral("Bir düşüneyim…") << "yanıt: " + question;
    }
    // A stage shown again in the same wait is no news.
    voice.setBusy(true);
    assistant.statusText = QStringLiteral("İsteğini inceliyorum.");
    emit assistant.changed();
    assistant.statusText.clear();
    emit assistant.changed();
    expected << QStringLiteral("Bir düşüneyim…") << QStringLiteral("İsteğini inceliyorum.");
    EXPECT_EQ(told.spoken(), expected);
    // Stopped by Escape, the wait tells nothing of itself as it ends, while it is still awaited: only the stop.
    QTest::keyClick(view->composer()->field(), Qt::Key_Escape);
    ASSERT_TRUE(log.contains(QStringLiteral("cancel")));
    assistant.statusText = QStringLiteral("Yanıtı durduruyorum.");
    emit assistant.changed();
    assistant.statusText.clear();
    emit assistant.changed();
    voice.setMessages(voice.messages + QList<ChatMessage>{{"durdu", "Yanıt beklemeyi durdurdum.", false}});
    voice.setBusy(false);
    expected << QStringLiteral("Yanıt beklemeyi durdurdum.");
    EXPECT_EQ(told.spoken(), expected);

    // Each was heard as it happened; the chat shown again tells none of them again.
    told.events.clear();
    view->hide();
    view->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(told.spoken(), QStringList()) << "the reopened chat replays old notices";
    // The next wait is told from its start.
    voice.setBusy(true);
    EXPECT_EQ(told.spoken(), QStringList{QStringLiteral("Bir düşüneyim…")});
}

// Typing tells no new name of the send button at each key: only when what it does changes, once here.
TEST_F(ChatViewTest, TheSendButtonIsRenamedOnlyWhenItsActionChangesWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_surfaces_screen_reader_tests");
    MokuIslandChatView& chat = shown();
    ASSERT_NO_FATAL_FAILURE(onScreenInTheDraft(chat));
    ::tavlo::test::AccessibleEventLog told;
    QTest::keyClicks(chat.composer()->field(), QStringLiteral("merhaba"));
    ASSERT_EQ(voice.draft(), QStringLiteral("merhaba"));
    QStringList renamed;
    for (const auto& event : told.events)
        if (event.type == QAccessible::NameChanged && event.source == chat.composer()->sendButton())
            renamed << event.name;
    EXPECT_LE(renamed.size(), 1) << renamed.join(" | ").toStdString();
}

// Shift+Tab from the draft to the messages is heard at the latest message: it is told after the list itself, so a
// screen reader reads it rather than only "list with N items", and the first arrow is heard from it.
TEST_F(ChatViewTest, TheMessagesReachedByTheKeyboardAreHeardAtTheLatestWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_surfaces_screen_reader_tests");
    voice.messages = {{"1", "Yarın saat kaçta?", true}, {"2", "Saat onda buluşuyorsunuz.", false}};
    MokuIslandChatView& chat = shown();
    ASSERT_NO_FATAL_FAILURE(onScreenInTheDraft(chat));
    ::tavlo::test::AccessibleEventLog told;
    QTest::keyClick(chat.composer()->field(), Qt::Key_Backtab);
    ASSERT_TRUE(chat.list()->hasFocus());
    const QString latest = told.focusOf(QAccessible::ListItem, QStringLiteral("Saat onda buluşuyorsunuz."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.lastFocus() == latest; }))
        << "the last focus told was: " << told.lastFocus().toStdString();
}

// The field is read-only while an answer is awaited and editable again once it came or was stopped: both are told on
// the accessibility bus, where a screen reader keeps the state it was last told.
TEST_F(ChatViewTest, TheFieldIsToldEditableAgainOnTheBusWhereAScreenReaderListens) {
    ::tavlo::test::AtSpiSignalLog bus;
    if (!bus.listening())
        GTEST_SKIP() << tavlo::test::kSkipsByDesign << "no accessibility bus: tavlo_surfaces_screen_reader_tests";
    MokuIslandChatView& chat = shown();
    DraftField& field = *chat.composer()->field();
    voice.setBusy(true);
    EXPECT_TRUE(bus.waitFor(field, QStringLiteral("read-only"), 1));
    voice.setBusy(false);
    EXPECT_TRUE(bus.waitFor(field, QStringLiteral("read-only"), 0)) << "still heard as read-only";
    EXPECT_TRUE(bus.waitFor(field, QStringLiteral("editable"), 1));
}

// Escape closes the chat's window as it closes a dialog, once no answer is awaited; while one is, it stops it.
TEST_F(ChatViewTest, EscapeClosesTheChatWhenNoAnswerIsAwaited) {
    QWidget window;
    auto* chat = new MokuIslandChatView(
        ChatServices{environment, voice, assistant, live, creation, [](const QString&) {}}, &window);
    window.resize(640, 440);
    chat->resize(640, 440);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    DraftField* field = chat->composer()->field();
    log.clear();
    voice.setBusy(true);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList{"cancel"});
    EXPECT_TRUE(window.isVisible()) << "Escape only stopped the answer";
    voice.setBusy(false);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape closed the chat";
}

// A screen reader hears the draft by its name, and the keyboard reaches the messages: Tab comes to the list at the
// latest message, the arrows go from message to message, and each is heard as an item with its text and speaker.
TEST_F(ChatViewTest, TheDraftIsNamedAndTabReachesTheMessagesWhichAreReadOneByOne) {
    voice.messages = {{"1", "Yarın saat kaçta?", true}, {"2", "Saat **onda** buluşuyorsunuz.", false}};
    MokuIslandChatView& chat = shown();
    QAccessibleInterface* draft = QAccessible::queryAccessibleInterface(chat.composer()->field());
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->role(), QAccessible::EditableText);
    EXPECT_EQ(draft->text(QAccessible::Name), QStringLiteral("Zibo’ya mesaj"));
    chat.composer()->field()->setPlainText(QStringLiteral("Peki"));
    EXPECT_EQ(draft->text(QAccessible::Name), QStringLiteral("Zibo’ya mesaj")) << "named while it holds a draft";

    QListView& list = *chat.list();
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->role(), QAccessible::List);
    EXPECT_EQ(whole->text(QAccessible::Name), QStringLiteral("Mesajlar"));

    ASSERT_NO_FATAL_FAILURE(onScreenInTheDraft(chat));
    QTest::keyClick(chat.composer()->field(), Qt::Key_Backtab);
    ASSERT_TRUE(list.hasFocus()) << "Shift+Tab from the draft comes to the messages";
    const auto expectHeard = [&](const QString& text, const QString& speaker) {
        QAccessibleInterface* message = whole->focusChild();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->role(), QAccessible::ListItem);
        EXPECT_EQ(message->text(QAccessible::Name), text);
        EXPECT_EQ(message->text(QAccessible::Description), speaker);
        EXPECT_TRUE(message->state().focused);
    };
    expectHeard(QStringLiteral("Saat **onda** buluşuyorsunuz."), QStringLiteral("Zibo’nun yanıtı"));
    QTest::keyClick(&list, Qt::Key_Up);
    expectHeard(QStringLiteral("Yarın saat kaçta?"), QStringLiteral("Senin mesajın"));

    // The message the keyboard is on carries the ring, in the accent's text shade.
    const QRect asked = list.visualRect(list.model()->index(0, 0));
    const QRectF bubble = chat.bubbles()->bubbleRect(voice.messages[0], asked);
    const QImage image = test::render(*list.viewport(), 2, test::islandBackground);
    EXPECT_TRUE(test::near(test::colourAt(image, QPointF(bubble.left() + 0.5, bubble.center().y())),
                           ui::colors::accentText(appearance.dark()), 40));
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_FALSE(list.hasFocus()) << "Tab leaves the list";
}

// A message is copied without the mouse: Ctrl+C copies the current one; the Menu key and Shift+F10 open its menu on
// "Kopyala", which Return takes; one Escape closes the menu and leaves the keys on the message.
TEST_F(ChatViewTest, AMessageIsCopiedByTheKeyboard) {
    voice.messages = {{"1", "Yarın saat kaçta?", true}, {"2", "Saat onda buluşuyorsunuz.", false}};
    MokuIslandChatView& chat = shown();
    ASSERT_NO_FATAL_FAILURE(onScreenInTheDraft(chat));
    QTest::keyClick(chat.composer()->field(), Qt::Key_Backtab);
    QListView* list = chat.list();
    ASSERT_TRUE(list->hasFocus());
    log.clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList{QStringLiteral("copy Saat onda buluşuyorsunuz.")}) << "Ctrl+C on the latest message";
    QTest::keyClick(list, Qt::Key_Up);

    // What the menu offered and was on as it opened; then `key` pressed in it.
    const auto menuBy = [&](const std::function<void()>& open, Qt::Key key) {
        QStringList seen;
        QTimer::singleShot(0, &chat, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* entry : menu->actions()) seen << entry->text();
            seen << QStringLiteral("on ") + (menu->activeAction() ? menu->activeAction()->text() : QString());
            QTest::keyClick(menu, key);
            if (QApplication::activePopupWidget() == menu) seen << QStringLiteral("still open");
        });
        open();
        return seen;
    };
    const QStringList offered{QStringLiteral("Kopyala"), QStringLiteral("on Kopyala")};
    const auto menuKey = [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(list, &event);
    };
    const auto shiftF10 = [&] { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); };
    log.clear();
    EXPECT_EQ(menuBy(menuKey, Qt::Key_Escape), offered) << "the Menu key";
    EXPECT_EQ(menuBy(shiftF10, Qt::Key_Escape), offered) << "Shift+F10";
    EXPECT_TRUE(log.isEmpty()) << "Escape copied: " << log.join(" | ").toStdString();
    EXPECT_EQ(menuBy(menuKey, Qt::Key_Return), offered);
    EXPECT_EQ(log, QStringList{QStringLiteral("copy Yarın saat kaçta?")}) << "Kopyala on the current message";
    EXPECT_EQ(list->currentIndex().row(), list->model()->rowCount() - 2);
}

TEST_F(ChatViewTest, ALongHistoryShowsItsNewestMessagesAndEarlierOnesAtTheTop) {
    QList<ChatMessage> messages;
    for (int i = 0; i < 150; ++i)
        messages << ChatMessage{QString::number(i), QStringLiteral("mesaj %1").arg(i), i % 2 == 1};
    voice.messages = messages;
    MokuIslandChatView& chat = shown();
    QAbstractItemModel* model = chat.list()->model();
    ASSERT_EQ(model->rowCount(), ChatMessageModel::window);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("mesaj 90"));
    EXPECT_LT(chat.bubbles()->cachedLayouts(), 150) << "only what is listed is laid out";
    chat.list()->verticalScrollBar()->setValue(0);
    EXPECT_EQ(model->rowCount(), 2 * ChatMessageModel::window);
    EXPECT_GT(chat.list()->verticalScrollBar()->value(), 0) << "the reader stays on the message they read";
    chat.copyMessage(0);
    EXPECT_EQ(log.last(), QStringLiteral("copy mesaj 30"));
}

TEST_F(ChatViewTest, TheLiveBarTakesTheComposersPlaceWithItsStatusMeterAndButtons) {
    live.failure = QStringLiteral("Bağlantı koptu.");
    MokuIslandChatView& chat = shown();
    EXPECT_TRUE(chat.liveError()->isVisible()) << "the last session's error under the composer";
    live.set(LivePhase::connecting);
    EXPECT_FALSE(chat.composer()->isVisible());
    ASSERT_TRUE(chat.liveBar()->isVisible());
    EXPECT_FALSE(chat.liveError()->isVisible()) << "never while a session runs";
    EXPECT_EQ(chat.liveBar()->title(), QStringLiteral("Bağlanıyor…"));
    EXPECT_FALSE(chat.liveBar()->interruptButton()->isVisible());

    live.set(LivePhase::speaking);
    EXPECT_EQ(chat.liveBar()->title(), QStringLiteral("Zibo konuşuyor"));
    ASSERT_TRUE(chat.liveBar()->interruptButton()->isVisible());
    live.setLevel(1);
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_DOUBLE_EQ(chat.liveBar()->meter()->shownLevel(), 1);
    test::saveAtBothScales(*chat.liveBar(), QStringLiteral("chat-live-speaking"), test::islandBackground);

    LiveLevelMeter* meter = chat.liveBar()->meter();
    const QImage image = test::render(*meter, 2);
    const int middle = meter->width() / 2;
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(middle * 2, y).alpha() > 128) {
            if (top < 0) top = y;
            bottom = y;
        }
    EXPECT_NEAR((bottom - top + 1) / 2.0, 37, 1) << "the middle bar at level 1 reaches past its 30-point frame";
    EXPECT_GT((bottom - top + 1) / 2.0, LiveLevelMeter::frameHeight);

    // Under reduced motion the meter stands at each new level at once.
    appearance.setReduceMotion(true);
    live.setLevel(0.25);
    EXPECT_DOUBLE_EQ(chat.liveBar()->meter()->shownLevel(), 0.25);
    EXPECT_EQ(clock.pendingTimers(), 0);

    EXPECT_EQ(meter->accessibleName(), QStringLiteral("Mikrofon ses seviyesi"));
    live.silent = true;
    live.set(LivePhase::listening);
    EXPECT_EQ(meter->accessibleName(), QStringLiteral("Mikrofon sesi algılanmıyor"));
    const QImage silentMeter = test::render(*meter, 1);
    const QColor bar = silentMeter.pixelColor(meter->width() / 2, meter->height() / 2);
    EXPECT_TRUE(test::near(bar, ui::colors::orange(), 20)) << bar.name().toStdString();

    qobject_cast<QAbstractButton*>(chat.liveBar()->interruptButton())->click();
    qobject_cast<QAbstractButton*>(chat.liveBar()->stopButton())->click();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"live interrupt", "live stop"}));
}

TEST_F(ChatViewTest, TheCreationCardComesAndGoesWithTheDraftAndReportsInTheChat) {
    MokuIslandChatView& chat = shown();
    creation.setOpen(true);
    auto* card = chat.findChild<QWidget*>(QStringLiteral("creationCard"));
    ASSERT_TRUE(card);
    creation.result(QStringLiteral("Etkinlik kaydedildi."));
    EXPECT_EQ(log.last(), QStringLiteral("localAction Etkinlik kaydedildi."));
    creation.setOpen(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(chat.findChild<QWidget*>(QStringLiteral("creationCard")));
}

// The messages are painted in the appearance's scheme: their list paints all
// of itself again when the scheme is chosen, before a new application palette.
TEST_F(ChatViewTest, TheMessagesAreRepaintedWhenTheSchemeIsChosen) {
    voice.messages = {{"1", "merhaba", true}, {"2", "Merhaba, nasıl yardımcı olabilirim?", false}};
    MokuIslandChatView& chat = shown();
    QWidget& messages = *chat.list()->viewport();
    ASSERT_TRUE(messages.isVisible());
    tavlo::test::PaintCounter paints(messages);
    appearance.setScheme(ui::ColorScheme::light);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(messages.rect()); }, 20'000))
        << paints.paints << " paints over " << paints.painted.boundingRect().width() << "x"
        << paints.painted.boundingRect().height() << " of " << messages.width() << "x" << messages.height();
}

// The chat window stays open while the vude's scheme changes back and forth:
// every text takes the new scheme's ink without the view being built again.
TEST_F(ChatViewTest, AnOpenChatFollowsTheScheme) {
    MokuIslandChatView& chat = shown();
    const auto textColour = [](const QWidget* widget) { return widget->palette().color(QPalette::WindowText); };
    auto* title = chat.findChild<QLabel*>(QStringLiteral("chatTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textColour(title), ui::colors::ink(true));

    for (const ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark, ui::ColorScheme::light}) {
        const bool dark = scheme == ui::ColorScheme::dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        switchScheme(scheme);
        EXPECT_EQ(textColour(title), ui::colors::ink(dark));
        EXPECT_EQ(textColour(chat.thinkingLine()), ui::colors::secondary(dark));
        EXPECT_EQ(textColour(chat.liveError()), ui::colors::secondary(dark));
        EXPECT_EQ(chat.composer()->field()->palette().color(QPalette::Text), ui::colors::ink(dark));
        for (const QLabel* label : chat.liveBar()->findChildren<QLabel*>())
            EXPECT_TRUE(textColour(label) != ui::colors::ink(!dark) &&
                        textColour(label) != ui::colors::secondary(!dark))
                << "no live bar text keeps the other scheme's ink";
        EXPECT_TRUE(qobject_cast<QPushButton*>(chat.composer()->discardButton())
                        ->styleSheet()
                        .contains(ui::colors::ink(dark).name(QColor::HexArgb)));
    }

    // The title's letters in black on a light window.
    const QImage picture = test::render(*title, 1, Qt::white);
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) darkest = std::min(darkest, picture.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 60);
}

}  // namespace
}  // namespace tavlo::surfaces
