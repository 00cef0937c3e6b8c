#include <gtest/gtest.h>

#include <signal.h>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "platform/ApplicationEntryNames.h"
#include "platform/DesktopEntry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11ApplicationProcesses.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11WindowCapture.h"
#include "support/AwaitTask.h"
#include "support/BuildPaths.h"
#include "support/ReportingProcess.h"
#include "support/ScreenshotFolder.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using test::LiveSessionTest;

const QString kReady =
    " is now in front with its window ready. For follow-ups inside it, call read_ui and act with ui_action; use "
    "zibo_task only for long multi-step jobs.";
const QString kNothingNew = " Nothing new came to the front, so do not say it is open; tell the user what happened.";

QList<QRect> screenFrames() {
    QList<QRect> frames;
    for (QScreen* screen : QGuiApplication::screens()) frames.append(screen->geometry());
    return frames;
}

// One fixture application: its desktop entry's name and the arguments after its program.
struct Fixture {
    QString name;
    QString windowClass;
    int windows = 1;
    int showAfterMs = 0;
    QSize size{420, 300};
    QString colour = QStringLiteral("steelblue");
    // When set, the application is started beforehand and its desktop entry only creates this
    // file, as a single-instance program's launcher hands the request to the running one.
    QString showOn{};

    QStringList arguments() const {
        QStringList list{QStringLiteral("-name"),
                         windowClass,
                         name,
                         QString::number(windows),
                         QString::number(showAfterMs),
                         QString::number(size.width()),
                         QString::number(size.height()),
                         colour};
        if (!showOn.isEmpty()) list.append(showOn);
        return list;
    }
    QStringList command() const {
        if (!showOn.isEmpty()) return {QStringLiteral("touch"), showOn};
        return QStringList{QString::fromUtf8(tavlo::build_paths::kLiveAppFixture)} + arguments();
    }
};

// Runs a fixture application directly and collects the windows it shows.
class FixtureProcess {
public:
    explicit FixtureProcess(const Fixture& fixture)
        : process_(QString::fromUtf8(tavlo::build_paths::kLiveAppFixture), fixture.arguments(),
                   [this](const QByteArray& word, const QByteArray& rest) {
                       if (word == "window") {
                           windows_.append(rest.toUInt());
                           if (shown_) shown_(windows_.last());
                       }
                       if (word == "ready") ready_ = true;
                   }) {}
    bool waitForWindows(int count) {
        return QTest::qWaitFor([&] { return windows_.size() >= count; }, 20000);
    }
    // For one that waits for its file: watching it.
    bool waitUntilReady() {
        return QTest::qWaitFor([&] { return ready_; }, 20000);
    }
    const QList<quint32>& windows() const { return windows_; }
    qint64 processId() const { return process_.processId(); }
    void whenShown(std::function<void(quint32)> shown) { shown_ = std::move(shown); }

private:
    QList<quint32> windows_;
    std::function<void(quint32)> shown_;
    bool ready_ = false;
    test::ReportingProcess process_;
};

// The assistant's capture of the target window, and the fixture entries
// opened through their desktop entries as the local command handler would.
class DesktopLiveTools : public test::FakeLiveTools {
public:
    explicit DesktopLiveTools(assistant::tools::TargetWindow& target) : target_(target) {}

    QCoro::Task<Picture> capture() override {
        ++captures;
        const assistant::AssistantTools::Capture taken = co_await target_.capture();
        co_return Picture{taken.image.name, taken.image.mime, taken.image.data};
    }
    bool performLocalCommand(const QJsonObject& command, std::function<void(QString)> reply) override {
        commands.append(command);
        const QString name = command.value(u"target").toString();
        const auto entry = entries.constFind(name);
        if (command.value(u"action").toString() != u"open" || entry == entries.cend()) return false;
        platform::LinuxWorkspace::shared().openApplication(*entry, &lifetime_, [reply, name](bool started) {
            reply(started ? name + QStringLiteral(" açılıyor.") : name + QStringLiteral(" açılamadı."));
        });
        return true;
    }

    QHash<QString, QString> entries;  // name → desktop entry path

private:
    assistant::tools::TargetWindow& target_;
    QObject lifetime_;
};

class LiveDesktopTest : public LiveSessionTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
        QDir().mkpath(applicationsFolder());
        session = std::make_unique<ZiboLiveSession>(LiveEnvironment{core::systemClock(), core::systemScheduler(),
                                                                    environmentFor(script.url()).request, script.url(),
                                                                    neighbours, audio, trace, desktopTools, processes});
    }
    void TearDown() override {
        session.reset();
        // Programs started through their desktop entries run detached: end each by its id.
        for (const qint64 pid : started) ::kill(pid_t(pid), SIGTERM);
    }

    QString applicationsFolder() const { return environment.path() + QStringLiteral("/applications"); }
    // Writes the fixture's desktop entry, which the names and the opening read.
    void install(const Fixture& fixture) {
        QStringList exec;
        for (const QString& argument : fixture.command())
            exec.append(platform::escapeDesktopString(platform::quoteExecArgument(argument)));
        const QString path = applicationsFolder() + u'/' + fixture.windowClass + QStringLiteral(".desktop");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[Desktop Entry]\nType=Application\nName=" + fixture.name + "\nExec=" + exec.join(u' ') +
                    "\nStartupWMClass=" + fixture.windowClass + "\n")
                       .toUtf8());
        desktopTools.entries.insert(fixture.name, path);
    }
    QString openApp(const QString& name, double* seconds = nullptr) {
        QElapsedTimer timer;
        timer.start();
        const QString result = test::await(session->execute("open_app", {{"name", name}}));
        if (seconds) *seconds = double(timer.elapsed()) / 1000;
        for (const platform::ApplicationProcess& app : processes.running())
            if (app.pid != QCoreApplication::applicationPid() && !started.contains(app.pid)) started.append(app.pid);
        return result;
    }
    std::optional<QRect> boundsOf(quint32 window) const {
        for (const platform::DesktopWindow& listed : desktop.onScreenWindows())
            if (listed.id == window) return listed.bounds;
        return std::nullopt;
    }
    bool activate(quint32 window) {
        if (!test::waitUntilListed(desktop, window)) return false;
        // A loaded window manager may still focus a window mapped just before: the activation must hold.
        for (int attempt = 0; attempt < 5; ++attempt) {
            desktop.activate(window);
            if (!QTest::qWaitFor([&] { return watch.activeWindow() == window; }, 10000)) continue;
            QTest::qWait(300);
            if (watch.activeWindow() == window) return true;
        }
        return false;
    }
    // Activates the window as a click on it would, as soon as the window manager lists it and again whenever the
    // activation went elsewhere, until it holds. Whether a window manager focuses a newly mapped window by itself
    // is a judgement over timestamps, and a window asked for before it is mapped loses the focus: a busy machine
    // tips both.
    void activateWhenListed(quint32 window) {
        auto* asking = new QObject(&activations_);
        const auto ask = [this, window, asking] {
            if (watch.activeWindow() == window) {
                asking->deleteLater();
                return;
            }
            const QList<platform::DesktopWindow> windows = desktop.onScreenWindows();
            if (std::any_of(windows.cbegin(), windows.cend(),
                            [window](const platform::DesktopWindow& listed) { return listed.id == window; }))
                desktop.activate(window);
        };
        QObject::connect(&watch, &platform::ActiveWindowWatch::windowsChanged, asking, ask);
        QObject::connect(&watch, &platform::ActiveWindowWatch::activeWindowChanged, asking, ask);
        ask();
    }
    QList<QJsonObject> pictures() const {
        QList<QJsonObject> found;
        for (const QJsonObject& event : eventsOf("conversation.item.create"))
            if (event["item"]["type"] == "message" && event["item"]["role"] == "user") found.append(event);
        return found;
    }
    static QImage imageOf(const QJsonObject& picture) {
        const QJsonArray content = picture["item"].toObject()["content"].toArray();
        const QString url = content.at(1).toObject()["image_url"].toString();
        return QImage::fromData(QByteArray::fromBase64(url.section(u',', 1).toLatin1()), "JPEG");
    }
    static QString captionOf(const QJsonObject& picture) {
        return picture["item"].toObject()["content"].toArray().at(0).toObject()["text"].toString();
    }

    platform::X11DesktopWindows desktop;
    platform::X11ActiveWindowWatch watch;
    platform::X11ApplicationProcesses processes{
        desktop, watch, platform::ApplicationEntryNames(platform::ApplicationFolders({applicationsFolder()}), {})};
    platform::X11WindowCapture capture;
    assistant::tools::ZiboScreenAura glow{{core::systemClock(), core::systemScheduler(), desktop,
                                           platform::X11ClickThrough::shared(), screenFrames, [] { return false; },
                                           [] {}}};
    assistant::tools::TargetWindow target{
        {desktop, watch, capture, glow, QCoreApplication::applicationPid(), [] { return true; }}};
    DesktopLiveTools desktopTools{target};
    QList<qint64> started;
    QObject activations_;
};

TEST_F(LiveDesktopTest, AnOpenedApplicationCountsOnlyOnceItsWindowIsInFront) {
    target.follow();
    // Both already running, so however slowly a busy machine starts programs, their windows still come at once
    // and half a second after the opening, well inside the wait for them; each comes to the front as it shows.
    Fixture calculator{"Hesap Makinesi", "hesapfixture"};
    calculator.showOn = environment.path() + QStringLiteral("/hesap-makinesi-opened");
    install(calculator);
    FixtureProcess calculatorProcess(calculator);
    Fixture late{"Geç Açılan", "gecfixture", 1, 500};
    late.showOn = environment.path() + QStringLiteral("/gec-acilan-opened");
    install(late);
    FixtureProcess lateProcess(late);
    for (FixtureProcess* process : {&calculatorProcess, &lateProcess})
        process->whenShown([this](quint32 window) { activateWhenListed(window); });
    ASSERT_TRUE(calculatorProcess.waitUntilReady() && lateProcess.waitUntilReady());
    install({"Penceresiz", "penceresizfixture", 1, -1});
    readySession();

    EXPECT_EQ(openApp("Hesap Makinesi"), "Hesap Makinesi açılıyor. Hesap Makinesi" + kReady);
    double seconds = 0;
    EXPECT_EQ(openApp("Geç Açılan", &seconds), "Geç Açılan açılıyor. Geç Açılan" + kReady);
    EXPECT_GE(seconds, 0.5);
    EXPECT_EQ(openApp("Penceresiz", &seconds), "Penceresiz açılıyor." + kNothingNew);
    EXPECT_GE(seconds, 2.8);
}

TEST_F(LiveDesktopTest, ClosingAskedForQuitsEveryWindowAndTwoExactMatchesAreOnlyListed) {
    install({"Not Defteri", "notdefterifixture", 2});
    install({"Saat", "saatfixture"});
    FixtureProcess notes(Fixture{"Not Defteri", "notdefterifixture", 2});
    FixtureProcess firstClock(Fixture{"Saat", "saatfixture"});
    FixtureProcess secondClock(Fixture{"Saat", "saatfixture"});
    ASSERT_TRUE(notes.waitForWindows(2) && firstClock.waitForWindows(1) && secondClock.waitForWindows(1));
    for (const quint32 window : notes.windows() + firstClock.windows() + secondClock.windows())
        ASSERT_TRUE(test::waitUntilListed(desktop, window));

    EXPECT_EQ(test::await(session->closeApp("saat")), "Birden çok eşleşme var: Saat, Saat. Hangisi, kullanıcıya sor.");
    EXPECT_EQ(test::await(session->closeApp("not defteri")), "Not Defteri kapatılıyor.");
    EXPECT_EQ(desktopTools.approvals.last(),
              (std::pair<QString, QString>{"Uygulamayı kapat", "Not Defteri kapatılacak."}));
    // The program closes its windows itself and ends; the clocks go on.
    const auto runs = [&](qint64 pid) { return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs(notes.processId()); }, 10000));
    EXPECT_TRUE(runs(firstClock.processId()) && runs(secondClock.processId()));
}

TEST_F(LiveDesktopTest, WatchingPicturesEachApplicationThatComesToTheFront) {
    target.follow();
    FixtureProcess first(Fixture{"Birinci", "birincifixture", 1, 0, {400, 300}, "darkseagreen"});
    FixtureProcess second(Fixture{"İkinci", "ikincifixture", 1, 0, {520, 360}, "indianred"});
    FixtureProcess third(Fixture{"Üçüncü", "ucuncufixture", 1, 0, {360, 420}, "goldenrod"});
    FixtureProcess twoWindows(Fixture{"Çift", "ciftfixture", 2, 0, {300, 240}, "slateblue"});
    ASSERT_TRUE(first.waitForWindows(1) && second.waitForWindows(1) && third.waitForWindows(1) &&
                twoWindows.waitForWindows(2));
    ASSERT_TRUE(activate(first.windows().first()));
    // Ready with screen help on: watching starts with a picture of the front window.
    desktopTools.screenOn = true;
    readySession();
    ASSERT_TRUE(session->watching());
    ASSERT_EQ(pictures().size(), 1);
    EXPECT_EQ(imageOf(pictures().first()).size(), boundsOf(first.windows().first())->size());

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(activate(second.windows().first()));
    ASSERT_TRUE(waitUntil([&] { return pictures().size() == 2; }));
    EXPECT_GE(timer.elapsed(), 700);
    const QJsonObject picture = pictures().last();
    EXPECT_TRUE(captionOf(picture).startsWith("[Ekran izleme] Öndeki pencere şimdi: "))
        << captionOf(picture).toStdString();
    const QImage image = imageOf(picture);
    EXPECT_EQ(image.size(), boundsOf(second.windows().first())->size());
    image.save(QDir(test::screenshotFolder()).filePath(QStringLiteral("live-watching-second.png")));

    ASSERT_TRUE(activate(third.windows().first()));
    ASSERT_TRUE(waitUntil([&] { return pictures().size() == 3; }));
    ASSERT_TRUE(waitForEvent("conversation.item.delete"));
    EXPECT_EQ(eventsOf("conversation.item.delete").first()["item_id"].toString(),
              pictures().first()["item"].toObject()["id"].toString());

    // The same window again: nothing new is sent.
    const int captures = desktopTools.captures;
    EXPECT_EQ(test::await(session->sendScreen(true)), std::nullopt);
    EXPECT_EQ(desktopTools.captures, captures + 1);
    settle();
    EXPECT_EQ(pictures().size(), 3);

    // One program's windows: the first brings a picture, the switch to its second none.
    ASSERT_TRUE(activate(twoWindows.windows().first()));
    ASSERT_TRUE(waitUntil([&] { return pictures().size() == 4; }));
    const int before = desktopTools.captures;
    ASSERT_TRUE(activate(twoWindows.windows().last()));
    // Pictures come in the order their activations came: the next application's being the
    // next to arrive, the switch before it asked for none.
    ASSERT_TRUE(activate(first.windows().first()));
    ASSERT_TRUE(waitUntil([&] { return pictures().size() >= 5; }));
    EXPECT_EQ(imageOf(pictures().at(4)).size(), boundsOf(first.windows().first())->size());
    EXPECT_EQ(desktopTools.captures, before + 1);
}

}  // namespace
}  // namespace tavlo::voice::live
