#include <gtest/gtest.h>

#include <QDir>

#include "drawer/DrawerFakes.h"
#include "drawer/LocalCommandExecutor.h"
#include "launcher/StoreFixture.h"
#include "voice/MokuTaskTimer.h"

namespace tavlo::drawer {
namespace {

using Action = voice::MokuVoiceCommand::Action;
using launcher::Item;

voice::MokuVoiceCommand command(Action action, QString target = {}) {
    voice::MokuVoiceCommand made;
    made.action = action;
    made.target = std::move(target);
    return made;
}

capabilities::CapabilityNotice notice(int number) {
    capabilities::CapabilityNotice made;
    made.kind = capabilities::CapabilityKind::battery;
    made.title = QStringLiteral("Başlık %1").arg(number);
    made.detail = QStringLiteral("Ayrıntı %1").arg(number);
    made.countsAsNotification = true;
    made.sourceID = QString::number(number);
    return made;
}

class LocalCommandExecutorTest : public launcher::StoreFixture {
protected:
    ControllerFixture drawer;
    voice::MokuTaskTimer timer{*preferences};
    QList<Item> installed;
    QList<capabilities::CapabilityNotice> notices;
    QList<QList<QDateTime>> calendarQuestions;
    std::function<void(QString)> calendarReply;
    QList<std::pair<agenda::MokuCreationKind, QString>> drafts;
    bool draftOpens = true;
    LocalCommandExecutor executor{LocalCommandServices{
        clock,
        workspace,
        timer,
        [this] { return installed; },
        [this] { return notices; },
        [this](const agenda::AgendaQuestion& question, std::function<void(QString)> reply) {
            calendarQuestions << question.dates;
            calendarReply = std::move(reply);
        },
        [this](agenda::MokuCreationKind kind, const agenda::MokuSchedule& schedule) {
            drafts.append({kind, schedule.title});
            return draftOpens;
        },
    }};
    std::unique_ptr<launcher::Store> store;
    QStringList replies;

    void SetUp() override { drawer.gate.complete(); }

    void makeStoreWith(const QList<Item>& items) { store = storeWith(items); }

    // Runs the command through the installed handler and returns the replies given at once.
    QStringList run(const voice::MokuVoiceCommand& command) {
        replies.clear();
        executor.handler(&drawer.controller, store.get())(command, [this](QString text) { replies << text; });
        return replies;
    }
};

TEST_F(LocalCommandExecutorTest, OpensEntriesByNameAndRefusesWhatItCannotOpenByVoice) {
    const QString editor = writeApp(QStringLiteral("yazar.desktop"), QStringLiteral("Yazar"));
    makeStoreWith({
        Item(QStringLiteral("Yazar"), QStringLiteral("app"), editor),
        Item(QStringLiteral("Gazete"), QStringLiteral("url"), QStringLiteral("https://gazete.example/bugun")),
        Item(QStringLiteral("Dosya Sunucusu"), QStringLiteral("url"), QStringLiteral("ftp://files.example/")),
        Item(QStringLiteral("Büyük Harfli"), QStringLiteral("url"), QStringLiteral("HTTPS://buyuk.example/")),
        Item(QStringLiteral("Terminal Komutu"), QStringLiteral("url"), QStringLiteral("x-terminal:rm")),
        Item(QStringLiteral("Plan"), QStringLiteral("file"), QStringLiteral("~/Belgeler/plan.txt")),
        Item(QStringLiteral("Boş"), QStringLiteral("url")),
        Item(QStringLiteral("Not Defteri"), QStringLiteral("url"), QStringLiteral("https://a.example/")),
        Item(QStringLiteral("Not Defteri"), QStringLiteral("url"), QStringLiteral("https://b.example/")),
    });
    const QString cannot = QStringLiteral("Bu kısayolu sesle açamıyorum.");
    const std::pair<const char*, QString> refused[] = {
        {"hiçbiri", QStringLiteral("Bu adla kurulu bir uygulama veya kısayol bulamadım.")},
        {"not defteri", QStringLiteral("Bu adla birden fazla kısayol var. Tam adını söyleyebilir misin?")},
        {"dosya sunucusu", cannot},
        {"büyük harfli", cannot},
        {"terminal komutu", cannot},
        {"boş", QStringLiteral("Kısayolun hedefi eksik.")},
    };
    for (const auto& [target, reply] : refused) {
        EXPECT_EQ(run(command(Action::open, QString::fromUtf8(target))), QStringList{reply}) << target;
    }
    EXPECT_TRUE(workspace.openedUrls.isEmpty());

    EXPECT_EQ(run(command(Action::open, QStringLiteral("gazete"))), QStringList{"Gazete açıldı."});
    EXPECT_EQ(run(command(Action::open, QStringLiteral("plan"))), QStringList{"Plan açıldı."});
    EXPECT_EQ(workspace.openedUrls,
              (QList<QUrl>{QUrl(QStringLiteral("https://gazete.example/bugun")),
                           QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Belgeler/plan.txt"))}));
    EXPECT_EQ(store->items().at(1).launchCount(), 1);

    workspace.openUrlSucceeds = false;
    EXPECT_EQ(run(command(Action::open, QStringLiteral("gazete"))), QStringList{"Gazete açılamadı."});
    EXPECT_EQ(store->items().at(1).launchCount(), 1) << "a failed launch is not recorded";
}

// The opener of a page or a file starts, and only moments later is it known whether it took what it was given: the
// reply and the launch wait for that verdict.
TEST_F(LocalCommandExecutorTest, PagesAndFilesAnswerOnceTheOpenerIsJudged) {
    makeStoreWith({
        Item(QStringLiteral("Gazete"), QStringLiteral("url"), QStringLiteral("https://gazete.example/bugun")),
        Item(QStringLiteral("Plan"), QStringLiteral("file"), QStringLiteral("~/Belgeler/plan.txt")),
    });
    workspace.urlOpensAwaitAnswer = true;
    const struct {
        const char* target;
        qsizetype row;
        bool took;
        QString reply;
        int launches;
    } cases[] = {
        {"gazete", 0, false, QStringLiteral("Gazete açılamadı."), 0},
        {"plan", 1, false, QStringLiteral("Plan açılamadı."), 0},
        {"gazete", 0, true, QStringLiteral("Gazete açıldı."), 1},
        {"plan", 1, true, QStringLiteral("Plan açıldı."), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_TRUE(run(command(Action::open, QString::fromUtf8(c.target))).isEmpty()) << "no reply before the verdict";
        ASSERT_EQ(workspace.pendingUrlOpens.size(), 1);
        EXPECT_EQ(store->items().at(c.row).launchCount(), c.launches - (c.took ? 1 : 0));
        workspace.answerUrlOpens(c.took);
        EXPECT_EQ(replies, QStringList{c.reply});
        EXPECT_EQ(store->items().at(c.row).launchCount(), c.launches);
    }
}

TEST_F(LocalCommandExecutorTest, ApplicationsOpenThroughTheLauncherOpenerAndAnswerLater) {
    const QString editor = writeApp(QStringLiteral("yazar.desktop"), QStringLiteral("Yazar"));
    makeStoreWith({Item(QStringLiteral("Yazar"), QStringLiteral("app"), editor)});
    // The same application in the catalogue is offered once, as the launcher entry.
    Item same(QStringLiteral("Yazar Uygulaması"), QStringLiteral("app"), editor);
    installed = {same, Item(QStringLiteral("Hesap Makinesi"), QStringLiteral("app"), QStringLiteral("kurulu-olmayan"))};

    EXPECT_TRUE(run(command(Action::open, QStringLiteral("yazar"))).isEmpty());
    ASSERT_EQ(workspace.pendingOpens.size(), 1);
    EXPECT_EQ(workspace.pendingOpens.constFirst().desktopFilePath, editor);
    workspace.answerOpens(true);
    EXPECT_EQ(replies, QStringList{"Yazar açıldı."});
    EXPECT_EQ(store->items().constFirst().launchCount(), 1);

    run(command(Action::open, QStringLiteral("yazar")));
    workspace.answerOpens(false);
    EXPECT_EQ(replies, QStringList{"Yazar açılamadı."});
    EXPECT_EQ(store->items().constFirst().launchCount(), 1);

    // An application that cannot be resolved is read as an address, which is refused.
    EXPECT_EQ(run(command(Action::open, QStringLiteral("hesap makinesi"))),
              QStringList{"Bu kısayolu sesle açamıyorum."});
}

TEST_F(LocalCommandExecutorTest, ListsAtMostEightNotificationLinesWithTheTimerLast) {
    makeStoreWith({});
    EXPECT_EQ(run(command(Action::notifications)), QStringList{"Şu anda yeni bildirim yok."});

    notices = {notice(1), notice(2)};
    ASSERT_TRUE(timer.start(1, clock.now()));
    clock.advance(std::chrono::minutes(2));
    EXPECT_EQ(
        run(command(Action::notifications)),
        QStringList{"Başlık 1: Ayrıntı 1\nBaşlık 2: Ayrıntı 2\nSüre doldu: Tamamlandı olarak işaretlemek için tıkla."});

    for (int i = 3; i <= 12; ++i) notices << notice(i);
    const QStringList lines = run(command(Action::notifications)).constFirst().split(u'\n');
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.constLast(), "Başlık 8: Ayrıntı 8");
}

TEST_F(LocalCommandExecutorTest, TimerRoamingAndReplyAnswerAtOnce) {
    makeStoreWith({});
    voice::MokuVoiceCommand start = command(Action::timer);
    start.minutes = 25;
    EXPECT_EQ(run(start), QStringList{"25 dakikalık süre başladı. Bitince balonda haber vereceğim."});
    EXPECT_EQ(run(start), QStringList{"Zaten bir süre çalışıyor. Önce ‘süreyi iptal et’ diyebilirsin."});
    EXPECT_EQ(run(command(Action::cancelTimer)), QStringList{"Süreyi iptal ettim."});
    EXPECT_EQ(run(command(Action::cancelTimer)), QStringList{"Çalışan bir süre yok."});

    for (const bool enabled : {true, false}) {
        voice::MokuVoiceCommand roaming = command(Action::roaming);
        roaming.enabled = enabled;
        EXPECT_EQ(run(roaming), QStringList{"Artık ekranda dolaşmıyorum; burada oturup sana eşlik edeceğim."});
    }
    voice::MokuVoiceCommand reply = command(Action::reply);
    reply.reply = QStringLiteral("Olduğu gibi");
    EXPECT_EQ(run(reply), QStringList{"Olduğu gibi"});
}

TEST_F(LocalCommandExecutorTest, CalendarQuestionsGoToTheCalendarCapability) {
    makeStoreWith({});
    EXPECT_EQ(run(command(Action::calendar, QStringLiteral("gelecek yıl"))),
              QStringList{"Tarihi anlayamadım. Bugün, yarın veya bu hafta diye sorabilirsin."});
    EXPECT_TRUE(calendarQuestions.isEmpty());

    EXPECT_TRUE(run(command(Action::calendar, QStringLiteral("tomorrow"))).isEmpty());
    ASSERT_EQ(calendarQuestions.size(), 1);
    EXPECT_EQ(calendarQuestions.constFirst().size(), 1);
    calendarReply(QStringLiteral("Yarın boş."));
    EXPECT_EQ(replies, QStringList{"Yarın boş."});
}

TEST_F(LocalCommandExecutorTest, CreateCommandsOpenADraftAndAlwaysGoToTheChat) {
    makeStoreWith({});
    EXPECT_EQ(run(command(Action::createEvent)), QStringList{"Başlığı, tarihi ve saati tekrar belirtir misin?"});
    EXPECT_TRUE(drawer.log.take().isEmpty());

    voice::MokuVoiceCommand event = command(Action::createEvent);
    event.schedule = agenda::MokuSchedule{QStringLiteral("Diş hekimi"), QStringLiteral("2026-12-14T10:00:00Z"),
                                          QStringLiteral("2026-12-14T11:00:00Z")};
    EXPECT_EQ(run(event), QStringList{"Taslak hazır: Diş hekimi. Sohbette tarihini ve kaydedileceği yeri kontrol et; "
                                      "düğmeyle veya ‘kaydet’ diyerek tamamlayabilirsin."});
    EXPECT_EQ(drawer.log.take().constLast(), "island.open:ai");

    draftOpens = false;
    voice::MokuVoiceCommand reminder = event;
    reminder.action = Action::createReminder;
    EXPECT_EQ(run(reminder), QStringList{"Önce açık taslağı kaydet veya ‘vazgeç’ de. Yeni bir kayıt oluşturmadım."});
    EXPECT_EQ(drawer.log.take().constLast(), "island.open:ai");
    EXPECT_EQ(drafts, (QList<std::pair<agenda::MokuCreationKind, QString>>{
                          {agenda::MokuCreationKind::event, QStringLiteral("Diş hekimi")},
                          {agenda::MokuCreationKind::reminder, QStringLiteral("Diş hekimi")}}));
}

TEST_F(LocalCommandExecutorTest, AnswersThatTheMenuIsNotReadyWhenTheStoreIsGone) {
    makeStoreWith({});
    const LocalCommandHandler handler = executor.handler(&drawer.controller, store.get());
    store.reset();
    handler(command(Action::roaming), [this](QString text) { replies << text; });
    EXPECT_EQ(replies, QStringList{"Menü hazır değil."});
}

}  // namespace
}  // namespace tavlo::drawer
