#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/ProgramHome.h"

namespace tavlo::app {
namespace {

// Where the README's rule puts the strip (373 × 62) on the 1280 × 800 output: at the foot of the screen, in the
// middle.
const QPoint kRulePlace(453, 726);

// sway 1.7 without a screen, with Xwayland for X11 programs and the README's rule for the strip. sway will not run as
// root: under root it runs as the ordinary user `dev`, whose runtime folder it is given.
class HeadlessSway {
public:
    // Why sway cannot run here, or nothing once it runs.
    QString start() {
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty())
            return QStringLiteral("sway or Xwayland is not installed (scripts/install-deps installs them)");
        QStringList command;
        if (getuid() == 0) {
            const passwd* user = getpwnam("dev");
            if (user == nullptr) return QStringLiteral("sway refuses to run as root and there is no user dev");
            if (chown(qPrintable(runtime_.path()), user->pw_uid, user->pw_gid) != 0)
                return QStringLiteral("the runtime folder cannot be given to dev");
            command = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("dev"), QStringLiteral("--")};
        }
        QFile config(runtime_.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly)) return QStringLiteral("no room for sway's configuration");
        config.write(QStringLiteral("output HEADLESS-1 resolution 1280x800\nxwayland enable\n"
                                    "for_window [class=\"tavlo\" title=\"^Zibo Vude$\"] move absolute position %1 %2\n")
                         .arg(kRulePlace.x())
                         .arg(kRulePlace.y())
                         .toUtf8());
        config.close();
        QFile::setPermissions(config.fileName(), QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
        runAs_ = command;
        command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("HOME=") + runtime_.path() << QStringLiteral("XDG_RUNTIME_DIR=") + runtime_.path()
                << QStringLiteral("WLR_BACKENDS=headless") << QStringLiteral("WLR_RENDERER=pixman")
                << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1") << QStringLiteral("sway") << QStringLiteral("-c")
                << config.fileName();
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.start(command.takeFirst(), command);
        if (!sway_.waitForStarted()) return QStringLiteral("sway did not start");
        if (!QTest::qWaitFor([&] { return !socket().isEmpty() || sway_.state() == QProcess::NotRunning; }, 20'000) ||
            socket().isEmpty())
            return QStringLiteral("sway ended or gave no IPC socket: ") + QString::fromLocal8Bit(sway_.readAll());
        // Xwayland's display, as sway hands it to the programs it starts.
        const QString displayFile = runtime_.filePath(QStringLiteral("display"));
        message({QStringLiteral("exec"), QStringLiteral("echo $DISPLAY > ") + displayFile});
        if (!QTest::qWaitFor([&] { return QFile(displayFile).size() > 1; }, 20'000))
            return QStringLiteral("sway started no Xwayland");
        QFile file(displayFile);
        file.open(QIODevice::ReadOnly);
        display_ = QString::fromUtf8(file.readAll()).trimmed();
        return {};
    }

    ~HeadlessSway() {
        if (busProcess_ > 0) ::kill(pid_t(busProcess_), SIGTERM);
        if (sway_.state() == QProcess::NotRunning) return;
        message({QStringLiteral("exit")});
        if (!sway_.waitForFinished(20'000)) sway_.kill();
        sway_.waitForFinished();
    }

    QString display() const { return display_; }

    // Starts the program as the user sway runs as (Xwayland takes clients of its own user only), with the home's
    // folders, given to that user, and a session bus of that user's; nothing else of the test's environment, whose
    // folders that user may not read.
    void start(const test::ProgramHome& home, QProcess& program) {
        QStringList command = runAs_;
        if (!command.isEmpty())
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("dev"), home.path()});
        if (bus_.isEmpty()) startBus();
        command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("LANG=C.UTF-8") << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus_;
        for (const char* name : {"HOME", "TAVLO_DATA_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "DISPLAY"})
            command << QString::fromLatin1(name) + '=' + home.environment.value(QString::fromLatin1(name));
        command << QString::fromUtf8(tavlo::build_paths::kTavloProgram);
        program.setReadChannel(QProcess::StandardError);
        program.start(command.takeFirst(), command);
    }

    // The place of the window sway shows titled `title`, as its tree holds it.
    std::optional<QRect> placeOf(const QString& title) {
        const QJsonObject tree =
            QJsonDocument::fromJson(message({QStringLiteral("-t"), QStringLiteral("get_tree")})).object();
        return find(tree, title);
    }

private:
    void startBus() {
        QStringList command = runAs_;
        command << QStringLiteral("dbus-daemon") << QStringLiteral("--session") << QStringLiteral("--fork")
                << QStringLiteral("--print-address=1") << QStringLiteral("--print-pid=1");
        QProcess daemon;
        daemon.start(command.takeFirst(), command);
        daemon.waitForFinished();
        const QStringList lines = QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() < 2) return;
        bus_ = lines.at(0).trimmed();
        busProcess_ = lines.at(1).trimmed().toLongLong();
    }

    QString socket() const {
        const QStringList found = QDir(runtime_.path()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        return found.isEmpty() ? QString() : runtime_.filePath(found.first());
    }

    QByteArray message(const QStringList& arguments) {
        QStringList command = runAs_;
        command << QStringLiteral("swaymsg") << QStringLiteral("-s") << socket() << arguments;
        QProcess swaymsg;
        swaymsg.start(command.takeFirst(), command);
        swaymsg.waitForFinished();
        return swaymsg.readAllStandardOutput();
    }

    static std::optional<QRect> find(const QJsonObject& node, const QString& title) {
        if (node.value(QStringLiteral("name")).toString() == title && node.contains(QStringLiteral("window"))) {
            const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
            return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                         rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
        }
        for (const QString& children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
            for (const QJsonValue child : node.value(children).toArray())
                if (const auto found = find(child.toObject(), title)) return found;
        return std::nullopt;
    }

    QTemporaryDir runtime_;
    QProcess sway_;
    QStringList runAs_;
    QString display_;
    QString bus_;
    qint64 busProcess_ = 0;
};

// Under sway the strip stands where the README's rule of sway's own puts it, found by its title; the rule leaves the
// popovers, called by the program's name alone, where sway puts them.
TEST(SwayPlacement, TheReadmesRulePlacesTheStripAndLeavesItsPopovers) {
    HeadlessSway sway;
    const QString refusal = sway.start();
    if (!refusal.isEmpty()) GTEST_SKIP() << refusal.toStdString();

    test::ProgramHome home;
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home.environment.insert(QStringLiteral("DISPLAY"), sway.display());
    {
        core::Preferences preferences(home.preferencesPath());
        ASSERT_TRUE(preferences.set(onboarding::MokuOnboardingGate::completed.name, true));
    }
    QProcess tavlo;
    sway.start(home, tavlo);
    QByteArray log;
    ASSERT_TRUE(test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs)) << log.toStdString();
    std::optional<QRect> strip;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (strip = sway.placeOf(QStringLiteral("Zibo Vude"))) && strip->topLeft() == kRulePlace; },
        test::kProgramStartMs))
        << "the strip "
        << (strip ? QStringLiteral("at %1,%2").arg(strip->x()).arg(strip->y()) : QStringLiteral("not shown"))
               .toStdString();

    // A second start opens a popover of the strip.
    QProcess second;
    sway.start(home, second);
    ASSERT_TRUE(second.waitForFinished(test::kProgramStartMs));
    std::optional<QRect> popover;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popover = sway.placeOf(QStringLiteral("Zibo"))).has_value(); },
                                test::kProgramStartMs))
        << "no popover opened";
    EXPECT_NE(popover->topLeft(), kRulePlace);
    EXPECT_EQ(sway.placeOf(QStringLiteral("Zibo Vude")).value_or(QRect()).topLeft(), kRulePlace);
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::app
