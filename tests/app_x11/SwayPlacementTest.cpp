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
#include <cstdlib>
#include <optional>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/ProgramHome.h"

namespace tavlo::app {
namespace {

// The foot of the strip on the 1280 × 800 output: 14 above the screen's bottom edge.
constexpr int kFoot = 786;

// A rule of sway's own a user may have kept for the strip (373 × 62 in its middle at the foot of the screen, as the
// README gives it), which puts it there as sway maps it.
const QString kUsersRule =
    QStringLiteral("for_window [class=\"tavlo\" title=\"^Zibo Vude$\"] move absolute position 454 724\n");

// sway 1.7 without a screen, with Xwayland for X11 programs and the configuration lines given. sway will not run as
// root: under root it runs as the ordinary user `dev` (or without one `nobody`), whose runtime folder it is given.
class HeadlessSway {
public:
    // Why sway cannot run here, or nothing once it runs.
    QString start(const QString& configuration = {}) {
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty())
            return QStringLiteral("sway or Xwayland is not installed (scripts/install-deps installs them)");
        QStringList command;
        if (getuid() == 0) {
            const passwd* user = getpwnam("dev");
            if (user == nullptr) user = getpwnam("nobody");
            if (user == nullptr || chown(qPrintable(runtime_.path()), user->pw_uid, user->pw_gid) != 0)
                return QStringLiteral("sway refuses to run as root and no ordinary user can have its folder");
            user_ = QString::fromLocal8Bit(user->pw_name);
            command = {QStringLiteral("runuser"), QStringLiteral("-u"), user_, QStringLiteral("--")};
        }
        const QString config = runtime_.filePath(QStringLiteral("config"));
        if (!write(config, QStringLiteral("output HEADLESS-1 resolution 1280x800\nxwayland enable\n") + configuration))
            return QStringLiteral("no room for sway's configuration");
        runAs_ = command;
        command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("HOME=") + runtime_.path() << QStringLiteral("XDG_RUNTIME_DIR=") + runtime_.path()
                << QStringLiteral("WLR_BACKENDS=headless") << QStringLiteral("WLR_RENDERER=pixman")
                << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1") << QStringLiteral("sway") << QStringLiteral("-c")
                << config;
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
        if (!command.isEmpty()) QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), user_, home.path()});
        if (bus_.isEmpty()) startBus();
        command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("LANG=C.UTF-8") << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus_
                << QStringLiteral("SWAYSOCK=") + socket();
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

    // Starts waybar's bar, 30 high, at the screen's `edge` ("top" or "bottom"); whether sway then keeps room for it.
    bool startBar(const QString& edge) {
        const QString bar = runtime_.filePath(QStringLiteral("waybar.json"));
        if (!write(
                bar,
                QStringLiteral(R"({"height": 30, "position": "%1", "modules-left": ["sway/workspaces"]})").arg(edge)))
            return false;
        message({QStringLiteral("exec"),
                 QStringLiteral("env DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 waybar -c ") + bar});
        return QTest::qWaitFor([&] { return workArea().height() == 770; }, 60'000);
    }

    // Asks the window sway shows titled as `title` matches to close, as its title bar's close button would.
    void close(const QString& title) { message({QStringLiteral("[title=\"%1\"]").arg(title), QStringLiteral("kill")}); }

    // The area sway leaves to windows on the output's workspace.
    QRect workArea() {
        const QJsonArray workspaces =
            QJsonDocument::fromJson(message({QStringLiteral("-t"), QStringLiteral("get_workspaces")})).array();
        const QJsonObject rect = workspaces.at(0)[QStringLiteral("rect")].toObject();
        return {rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(),
                rect[QStringLiteral("width")].toInt(), rect[QStringLiteral("height")].toInt()};
    }

private:
    static bool write(const QString& path, const QString& text) {
        QFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
        file.close();
        return written && file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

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
    QString user_;
    QString display_;
    QString bus_;
    qint64 busProcess_ = 0;
};

// Waits until sway shows the strip in the middle of the screen with its foot at `foot`; where it showed it otherwise.
::testing::AssertionResult stripStandsAt(HeadlessSway& sway, int foot) {
    std::optional<QRect> strip;
    const auto standing = [&] {
        strip = sway.placeOf(QStringLiteral("Zibo Vude"));
        return strip && std::abs(2 * strip->x() + strip->width() - 1280) <= 1 && strip->bottom() + 1 == foot;
    };
    if (QTest::qWaitFor(standing, test::kProgramStartMs)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the strip "
                                         << (strip ? QStringLiteral("at %1,%2 (%3 × %4)")
                                                         .arg(strip->x())
                                                         .arg(strip->y())
                                                         .arg(strip->width())
                                                         .arg(strip->height())
                                                   : QStringLiteral("not shown"))
                                                .toStdString();
}

// Starts tavlo under `sway` from `home`, its welcome done, and waits until it is ready; what it logged otherwise.
::testing::AssertionResult startUnderSway(HeadlessSway& sway, test::ProgramHome& home, QProcess& tavlo) {
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home.environment.insert(QStringLiteral("DISPLAY"), sway.display());
    {
        core::Preferences preferences(home.preferencesPath());
        if (!preferences.set(onboarding::MokuOnboardingGate::completed.name, true))
            return ::testing::AssertionFailure() << "the welcome could not be marked done";
    }
    sway.start(home, tavlo);
    QByteArray log;
    if (test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << log.toStdString();
}

// A second start opens a popover of the strip; where sway shows it.
std::optional<QRect> openPopoverUnderSway(HeadlessSway& sway, const test::ProgramHome& home) {
    QProcess second;
    sway.start(home, second);
    if (!second.waitForFinished(test::kProgramStartMs)) return std::nullopt;
    std::optional<QRect> popover;
    if (!QTest::qWaitFor([&] { return (popover = sway.placeOf(QStringLiteral("Zibo"))).has_value(); },
                         test::kProgramStartMs))
        return std::nullopt;
    return popover;
}

// Under sway the strip stands at its place beside a rule of the user's own for it, found by its title; the rule
// leaves the popovers, called by the program's name alone, where sway puts them.
TEST(SwayPlacement, TheStripKeepsItsPlaceBesideAUsersRuleAndLeavesItsPopovers) {
    HeadlessSway sway;
    const QString refusal = sway.start(kUsersRule);
    if (!refusal.isEmpty()) GTEST_SKIP() << refusal.toStdString();

    test::ProgramHome home;
    QProcess tavlo;
    ASSERT_TRUE(startUnderSway(sway, home, tavlo));
    EXPECT_TRUE(stripStandsAt(sway, kFoot));

    const std::optional<QRect> popover = openPopoverUnderSway(sway, home);
    ASSERT_TRUE(popover) << "no popover opened";
    EXPECT_NE(popover->bottom() + 1, kFoot);
    EXPECT_TRUE(stripStandsAt(sway, kFoot));
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
}

// sway centres every floating X11 window as it maps it and again whenever the program moves or raises it (a popover
// opening raises the strip), and shifts it with the workspace when a bar comes: the strip still stands at the foot of
// the screen, without a bar, under one at the top that came before or after it, and above one at the bottom, also once
// the popover closes.
TEST(SwayPlacement, TheStripStandsAtTheFootOfTheScreenUnderAnyBarAlsoRoundAPopover) {
    struct Case {
        const char* bar;
        bool barFirst;
        int foot;
    };
    for (const Case& each :
         {Case{"", false, kFoot}, Case{"top", true, kFoot}, Case{"top", false, kFoot}, Case{"bottom", true, 770}}) {
        SCOPED_TRACE(std::string("bar: ") + each.bar + (each.barFirst ? ", before the strip" : ", after the strip"));
        HeadlessSway sway;
        const QString refusal = sway.start(kUsersRule);
        if (!refusal.isEmpty()) GTEST_SKIP() << refusal.toStdString();
        const QString bar = QString::fromLatin1(each.bar);
        if (each.barFirst) {
            ASSERT_TRUE(sway.startBar(bar)) << "sway never kept room for the bar";
        }

        test::ProgramHome home;
        QProcess tavlo;
        ASSERT_TRUE(startUnderSway(sway, home, tavlo));
        EXPECT_TRUE(stripStandsAt(sway, each.foot));
        if (!each.barFirst && !bar.isEmpty()) {
            ASSERT_TRUE(sway.startBar(bar)) << "sway never kept room for the bar";
            EXPECT_TRUE(stripStandsAt(sway, each.foot)) << "once the bar came";
        }
        ASSERT_TRUE(openPopoverUnderSway(sway, home)) << "no popover opened";
        EXPECT_TRUE(stripStandsAt(sway, each.foot)) << "once a popover opened";
        sway.close(QStringLiteral("^Zibo$"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sway.placeOf(QStringLiteral("Zibo")); }, test::kProgramStartMs))
            << "the popover stayed open";
        EXPECT_TRUE(stripStandsAt(sway, each.foot)) << "once the popover closed";
        tavlo.terminate();
        ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
    }
}

}  // namespace
}  // namespace tavlo::app
