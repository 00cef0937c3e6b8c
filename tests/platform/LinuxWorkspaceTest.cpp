#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <future>
#include <optional>

#include "core/Clock.h"
#include "core/ProcessTime.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

struct Report {
    bool called = false;
    bool opened = true;
    bool onMainThread = false;
};

Report openAndWait(const QString& desktopFilePath) {
    QObject context;
    Report report{false, false, false};
    LinuxWorkspace::shared().openApplication(desktopFilePath, &context, [&report](bool opened) {
        report = {true, opened, QThread::currentThread() == qApp->thread()};
    });
    EXPECT_TRUE(QTest::qWaitFor([&report] { return report.called; }, 5000));
    return report;
}

// Opening something that is no application fails before any window or
// process is touched, so this runs without a display.
TEST(LinuxWorkspaceTest, OpeningWhatIsNoApplicationReportsFailureOnTheMainThread) {
    test::TemporaryEnvironment environment;
    const QString marker = environment.path() + "/started";
    const QString notAnEntry = test::ApplicationsTree::write(environment.path() + "/notes.txt", "just text");
    const QString noCommand =
        test::ApplicationsTree::write(environment.path() + "/link.desktop", "[Desktop Entry]\nType=Link\nName=L\n");
    const QString linkWithCommand = test::ApplicationsTree::write(
        environment.path() + "/link-exec.desktop",
        ("[Desktop Entry]\nType=Link\nName=L\nURL=https://example.com\nExec=touch " + marker + "\n").toUtf8());
    for (const QString& path : {notAnEntry, noCommand, linkWithCommand, environment.path() + "/missing.desktop"}) {
        const Report report = openAndWait(path);
        EXPECT_FALSE(report.opened) << path.toStdString();
        EXPECT_TRUE(report.onMainThread);
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(LinuxWorkspaceTest, AProgramThatWantsATerminalStartsInOne) {
    test::TemporaryEnvironment environment;
    const QString bin = environment.path() + "/bin";
    const QString log = environment.path() + "/terminal.log";
    const QString entry = test::ApplicationsTree::write(environment.path() + "/top.desktop",
                                                        "[Desktop Entry]\nType=Application\nName=Top\nTerminal=true\n"
                                                        "Exec=tavlo-no-such-top --tree\n");
    environment.set("PATH", bin.toUtf8());
    EXPECT_FALSE(openAndWait(entry).opened);  // no terminal installed

    const QString terminal = test::ApplicationsTree::write(bin + "/x-terminal-emulator",
                                                           ("#!/bin/sh\necho \"$@\" > '" + log + "'\n").toUtf8());
    QFile::setPermissions(terminal, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(openAndWait(entry).opened);
    const auto logged = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(QTest::qWaitFor([&logged] { return logged().endsWith('\n'); }, 5000));
    EXPECT_EQ(logged(), "-e tavlo-no-such-top --tree\n");
}

// A browser gets the address as its argument, never through a shell.
TEST(LinuxWorkspaceTest, AnAddressGoesToTheChosenApplicationAsItsArgument) {
    test::TemporaryEnvironment environment;
    const QString log = environment.path() + "/url.log";
    const QString program = test::ApplicationsTree::write(environment.path() + "/record-url",
                                                          ("#!/bin/sh\necho \"$@\" > '" + log + "'\n").toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString browser = test::ApplicationsTree::write(
        environment.path() + "/browser.desktop",
        ("[Desktop Entry]\nType=Application\nName=B\nExec=" + program + " --new-tab %u\n").toUtf8());
    const QUrl page(QStringLiteral("https://example.com/a?b=1;touch x"));
    QObject context;
    std::optional<bool> opened;
    LinuxWorkspace::shared().openUrlWithApplication(page, browser, &context, [&](bool started) { opened = started; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 5000));
    EXPECT_TRUE(*opened);
    const auto logged = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(QTest::qWaitFor([&logged] { return logged().endsWith('\n'); }, 5000));
    EXPECT_EQ(logged(), "--new-tab https://example.com/a?b=1;touch%20x\n");

    opened.reset();
    LinuxWorkspace::shared().openUrlWithApplication(page, environment.path() + "/missing.desktop", &context,
                                                    [&](bool started) { opened = started; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 5000));
    EXPECT_FALSE(*opened);
}

// %c carries the name the launcher shows, chosen by the session's locale.
TEST(LinuxWorkspaceTest, TheNameArgumentFollowsTheSessionsLocale) {
    test::TemporaryEnvironment environment;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.unset(variable);
    environment.set("LANG", "tr_TR.UTF-8");
    const QString log = environment.path() + "/name.log";
    const QString program = test::ApplicationsTree::write(environment.path() + "/record-name",
                                                          ("#!/bin/sh\necho \"$1\" > '" + log + "'\n").toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString entry = test::ApplicationsTree::write(
        environment.path() + "/text.desktop",
        ("[Desktop Entry]\nType=Application\nName=Text\nName[tr]=Metin\nExec=" + program + " %c\n").toUtf8());
    EXPECT_TRUE(openAndWait(entry).opened);
    QByteArray logged;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(log);
            logged = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return logged.endsWith('\n');
        },
        5000));
    EXPECT_EQ(logged, "Metin\n");
}

// A folder and a mail address, opened the way the settings' and the library's buttons open them, in private
// XDG folders that hold (or lack) what opens them: the desktop's choice starts with the address as its argument,
// and every way of having none answers false.
class OpeningByTypeTest : public ::testing::Test {
protected:
    // An opener that writes its arguments to `<name>.log`, or one whose program cannot start; its entry in the
    // system's applications folder unless given another path.
    QString opener(const QString& name, const QString& mimeTypes, const QString& field = QStringLiteral("%U"),
                   bool startable = true, QString entryPath = {}) {
        const QString program = test::ApplicationsTree::write(
            environment.path() + "/bin/" + name,
            (startable ? "#!/bin/sh\necho \"$@\" > '" + log(name) + "'\n" : QString("#!/tavlo/no/such/shell\n"))
                .toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (entryPath.isEmpty()) entryPath = tree.systemFolder() + "/" + name + ".desktop";
        return test::ApplicationsTree::write(entryPath,
                                             test::ApplicationsTree::entry(name, "MimeType=" + mimeTypes + "\n")
                                                 .replace("Exec=true", ("Exec=" + program + " " + field).toUtf8()));
    }
    QString log(const QString& name) const { return environment.path() + "/" + name + ".log"; }
    // What the opener was started with, once it has written it.
    QByteArray argumentsOf(const QString& name) const {
        QByteArray logged;
        const bool written = QTest::qWaitFor(
            [&] {
                QFile file(log(name));
                logged = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                return logged.endsWith('\n');
            },
            10000);
        return written ? logged : QByteArray("<nothing>");
    }
    // The desktop's verdict on opening the address, once it has come.
    std::optional<bool> verdictOn(const QUrl& url) const {
        QObject context;
        std::optional<bool> opened;
        LinuxWorkspace::shared().openUrl(url, &context, [&opened](bool took) { opened = took; });
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened.has_value(); }, 20000));
        return opened;
    }
    void mimeapps(const QByteArray& text) {
        test::ApplicationsTree::write(environment.homeDir() + "/.config/mimeapps.list", text);
    }

    test::TemporaryEnvironment environment;
    test::ApplicationsTree tree{environment};
    const QUrl folder = QUrl::fromLocalFile(environment.path() + "/Zibo");
    const QUrl mail{QStringLiteral("mailto:destek@example.com")};
};

TEST_F(OpeningByTypeTest, NothingThatOpensTheTypeIsAFailure) {
    ASSERT_TRUE(QDir().mkpath(folder.toLocalFile()));
    EXPECT_EQ(verdictOn(folder), std::optional(false)) << "no application at all";
    EXPECT_EQ(verdictOn(mail), std::optional(false));

    // An editor opens text, not folders or mail; a default naming an entry that is not installed counts for nothing.
    opener("editor", "text/plain;");
    mimeapps(
        "[Default Applications]\ninode/directory=tavlo-gone.desktop;\n"
        "x-scheme-handler/mailto=tavlo-gone.desktop;\n");
    EXPECT_EQ(verdictOn(folder), std::optional(false));
    EXPECT_EQ(verdictOn(mail), std::optional(false));

    // A file manager the user took away from folders, and one whose program cannot start.
    opener("files", "inode/directory;");
    opener("broken", "inode/directory;x-scheme-handler/mailto;", "%u", false);
    mimeapps("[Removed Associations]\ninode/directory=files.desktop;\n");
    EXPECT_EQ(verdictOn(folder), std::optional(false));
    EXPECT_EQ(verdictOn(mail), std::optional(false));
    EXPECT_FALSE(QFile::exists(log("files")));

    // Nothing to open.
    mimeapps({});
    EXPECT_EQ(verdictOn(QUrl::fromLocalFile(environment.path() + "/gone")), std::optional(false));
    EXPECT_FALSE(QFile::exists(log("files")));
}

TEST_F(OpeningByTypeTest, TheDesktopsChoiceStartsWithTheAddress) {
    ASSERT_TRUE(QDir().mkpath(folder.toLocalFile()));
    opener("files", "inode/directory;");
    opener("other-files", "inode/directory;");
    opener("mail", "x-scheme-handler/mailto;", "%u");
    // The default the user's mimeapps.list names wins over the entry found first.
    mimeapps("[Default Applications]\ninode/directory=other-files.desktop;\n");
    EXPECT_EQ(verdictOn(folder), std::optional(true));
    EXPECT_EQ(argumentsOf("other-files"), folder.toString(QUrl::FullyEncoded).toUtf8() + "\n");
    EXPECT_FALSE(QFile::exists(log("files")));
    EXPECT_EQ(verdictOn(mail), std::optional(true));
    EXPECT_EQ(argumentsOf("mail"), "mailto:destek@example.com\n");
}

// The desktop's first choice cannot start: the next one opens the folder.
TEST_F(OpeningByTypeTest, AnOpenerThatCannotStartGivesWayToTheNext) {
    ASSERT_TRUE(QDir().mkpath(folder.toLocalFile()));
    opener("broken", "inode/directory;", "%U", false);
    opener("files", "inode/directory;");
    mimeapps("[Default Applications]\ninode/directory=broken.desktop;files.desktop;\n");
    EXPECT_EQ(verdictOn(folder), std::optional(true));
    EXPECT_EQ(argumentsOf("files"), folder.toString(QUrl::FullyEncoded).toUtf8() + "\n");
}

// A mail handler whose own program is missing (a mail mode of an editor that is not installed) starts and ends at
// once with an error: the address goes to the next handler, and where none is left the caller hears so.
TEST_F(OpeningByTypeTest, AnOpenerThatEndsAtOnceWithAnErrorGivesWayToTheNextAndFailsWhenNoneIsLeft) {
    const QString program = test::ApplicationsTree::write(environment.path() + "/bin/editor-mua",
                                                          "#!/bin/sh\necho 'editor: not found' >&2\nexit 127\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::ApplicationsTree::write(tree.systemFolder() + "/editor-mua.desktop",
                                  test::ApplicationsTree::entry("Editor MUA", "MimeType=x-scheme-handler/mailto;\n")
                                      .replace("Exec=true", ("Exec=" + program + " %u").toUtf8()));
    const QString other = opener("mail", "x-scheme-handler/mailto;", "%u");
    mimeapps("[Default Applications]\nx-scheme-handler/mailto=editor-mua.desktop;mail.desktop;\n");

    EXPECT_EQ(verdictOn(mail), std::optional(true));
    EXPECT_EQ(argumentsOf("mail"), "mailto:destek@example.com\n");

    ASSERT_TRUE(QFile::remove(other));
    EXPECT_EQ(verdictOn(mail), std::optional(false));
}

// A program that is still running when its patience is over has taken the address, in a session of its own that
// lives on without tavlo; its end is collected whenever it comes.
TEST_F(OpeningByTypeTest, AnOpenerStillRunningAfterItsPatienceTookTheAddressAndIsCollectedWhenItEnds) {
    const QString pidFile = environment.path() + "/mail.pid";
    const QString program = test::ApplicationsTree::write(
        environment.path() + "/bin/lasting-mail",
        ("#!/bin/sh\necho $$ > '" + pidFile + ".new'\nmv '" + pidFile + ".new' '" + pidFile + "'\nexec sleep 600\n")
            .toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::ApplicationsTree::write(tree.systemFolder() + "/lasting-mail.desktop",
                                  test::ApplicationsTree::entry("Mail", "MimeType=x-scheme-handler/mailto;\n")
                                      .replace("Exec=true", ("Exec=" + program + " %u").toUtf8()));
    core::FakeClock clock;
    LinuxWorkspace workspace(clock, std::chrono::seconds(3));
    QObject context;
    std::optional<bool> opened;
    workspace.openUrl(mail, &context, [&opened](bool took) { opened = took; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 20000));
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const pid_t pid = written.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::getsid(pid), pid);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened.has_value());

    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(opened, std::optional(true));

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    // Only a collected child is gone; an uncollected one lingers as a zombie.
    EXPECT_TRUE(QTest::qWaitFor([pid] { return ::kill(pid, 0) != 0; }, 20000));
}

// The desktop's entries are kept between opens, yet each change to them is seen by the very next open.
TEST_F(OpeningByTypeTest, EveryChangeToTheEntriesOrTheChoicesIsSeenByTheNextOpen) {
    const auto openedBy = [this](const QString& name) {
        for (const QString& log : QDir(environment.path()).entryList({QStringLiteral("*.log")}))
            QFile::remove(environment.path() + "/" + log);
        return verdictOn(mail) == std::optional(true) && argumentsOf(name) == "mailto:destek@example.com\n";
    };
    ASSERT_TRUE(QDir(environment.homeDir() + "/.config").removeRecursively());
    const QString first = opener("first", "x-scheme-handler/mailto;", "%u");
    const QString second = opener("second", "x-scheme-handler/mailto;", "%u");
    EXPECT_TRUE(openedBy("first"));

    // An entry rewritten in place no longer opens mail.
    QFile rewritten(first);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    const QByteArray text = rewritten.readAll().replace("x-scheme-handler/mailto;", "text/plain;");
    ASSERT_TRUE(rewritten.resize(0));
    rewritten.write(text);
    rewritten.close();
    EXPECT_TRUE(openedBy("second"));

    // A mimeapps.list in a configuration folder that did not exist until now.
    opener("third", "text/plain;", "%u");
    mimeapps("[Default Applications]\nx-scheme-handler/mailto=suite-fourth.desktop;third.desktop;\n");
    EXPECT_TRUE(openedBy("third"));

    // The default's entry comes, in a new subfolder of the user's applications; then it breaks there.
    const QString fourth = opener("fourth", "text/plain;", "%u", true, tree.userFolder() + "/suite/fourth.desktop");
    EXPECT_TRUE(openedBy("fourth"));
    test::ApplicationsTree::write(fourth, "[Desktop Entry]\nType=Application\nName=Fourth\n");
    EXPECT_TRUE(openedBy("third"));

    // An entry removed.
    ASSERT_TRUE(QFile::remove(tree.systemFolder() + "/third.desktop"));
    EXPECT_TRUE(openedBy("second"));
    ASSERT_TRUE(QFile::remove(second));
    EXPECT_EQ(verdictOn(mail), std::optional(false));
}

// The desktop entries that were opened, as inotify saw them, since it was last asked.
class EntryOpens {
public:
    explicit EntryOpens(const QString& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(), IN_OPEN), 0);
    }
    ~EntryOpens() { ::close(descriptor_); }
    EntryOpens(const EntryOpens&) = delete;
    EntryOpens& operator=(const EntryOpens&) = delete;

    // The kernel queues an open before the call that made it returns.
    QStringList taken() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (name.endsWith(QStringLiteral(".desktop"))) names.append(name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int descriptor_;
};

// The global pool's threads all held until released, so that whatever an open hands to a worker waits meanwhile.
class HeldPool {
public:
    HeldPool() : keptMaximum_(QThreadPool::globalInstance()->maxThreadCount()) {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([released = released_.get_future().share()] { released.wait(); });
    }
    ~HeldPool() {
        release();
        QThreadPool::globalInstance()->setMaxThreadCount(keptMaximum_);
    }
    void release() {
        if (!releasedYet_) released_.set_value();
        releasedYet_ = true;
    }

private:
    const int keptMaximum_;
    std::promise<void> released_;
    bool releasedYet_ = false;
};

// Finding the opener reads every desktop entry the first time and after any of them changed: that happens on a
// worker, never on the thread that asked, whose open returns before a single entry is read.
TEST_F(OpeningByTypeTest, TheEntriesAreReadOnAWorkerAtTheFirstOpenAndAfterAChange) {
    opener("mail", "x-scheme-handler/mailto;", "%u");
    for (int index = 0; index < 20; ++index) opener(QStringLiteral("editor%1").arg(index), "text/plain;");
    LinuxWorkspace workspace(core::processScheduler());
    EntryOpens opens(tree.systemFolder());
    for (const char* when : {"at the first open", "after an entry changed"}) {
        SCOPED_TRACE(when);
        std::optional<bool> opened;
        QObject context;
        {
            HeldPool held;
            workspace.openUrl(mail, &context, [&opened](bool took) { opened = took; });
            EXPECT_EQ(opens.taken(), QStringList()) << "the opening thread read entries";
            held.release();
            ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened.has_value(); }, 20000));
        }
        EXPECT_EQ(opened, std::optional(true));
        EXPECT_EQ(argumentsOf("mail"), "mailto:destek@example.com\n");
        EXPECT_GT(opens.taken().size(), 20) << "the worker read every entry";
        QFile::remove(log("mail"));
        test::ApplicationsTree::write(tree.systemFolder() + "/editor0.desktop",
                                      test::ApplicationsTree::entry("Editor", "MimeType=text/markdown;\n"));
        opens.taken();
    }
}

TEST(LinuxWorkspaceTest, NoReportReachesADestroyedContext) {
    test::TemporaryEnvironment environment;
    bool called = false;
    {
        QObject context;
        LinuxWorkspace::shared().openApplication(environment.path() + "/missing.desktop", &context,
                                                 [&called](bool) { called = true; });
    }
    QObject later;
    bool laterCalled = false;
    LinuxWorkspace::shared().openApplication(environment.path() + "/missing.desktop", &later,
                                             [&laterCalled](bool) { laterCalled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&laterCalled] { return laterCalled; }, 5000));
    EXPECT_FALSE(called);
}

TEST(LinuxWorkspaceTest, AnApplicationIconComesFromTheEntrysIconKey) {
    test::TemporaryEnvironment environment;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString png = environment.path() + "/icon.png";
    ASSERT_TRUE(image.save(png));
    const auto entry = [&environment](const QString& name, const QString& icon) {
        return test::ApplicationsTree::write(environment.path() + u'/' + name + ".desktop",
                                             test::ApplicationsTree::entry(name, "Icon=" + icon + "\n"));
    };
    EXPECT_FALSE(LinuxWorkspace::shared().applicationIcon(entry("file", png)).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(entry("gone", environment.path() + "/gone.png")).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(entry("themed", "tavlo-no-such-icon")).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(environment.path() + "/missing.desktop").isNull());
}

TEST(LinuxWorkspaceTest, AFilesIconIsItsTypesInTheThemeElseItsBroaderTypes) {
    test::TemporaryEnvironment environment;
    // A theme of three icons: plain text, any text, a folder.
    const QString theme = environment.path() + "/icons/tavlo-test";
    for (const char* folder : {"/16x16/mimetypes", "/16x16/places"}) QDir().mkpath(theme + folder);
    QFile index(theme + "/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=tavlo-test\nDirectories=16x16/mimetypes,16x16/places\n\n"
        "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n[16x16/places]\nSize=16\nType=Fixed\n");
    index.close();
    const auto icon = [&theme](const QString& name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(theme + name));
    };
    icon("/16x16/mimetypes/text-plain.png", Qt::red);
    icon("/16x16/mimetypes/text-x-generic.png", Qt::green);
    icon("/16x16/places/folder.png", Qt::blue);
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({environment.path() + "/icons"});
    QIcon::setThemeName(QStringLiteral("tavlo-test"));

    const auto shown = [](const QString& path) {
        const QIcon found = LinuxWorkspace::shared().fileIcon(path);
        return found.isNull() ? QColor() : found.pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    QFile(environment.path() + "/plan.txt").open(QIODevice::WriteOnly);
    QFile(environment.path() + "/main.c").open(QIODevice::WriteOnly);
    QFile(environment.path() + "/resim.png").open(QIODevice::WriteOnly);
    EXPECT_EQ(shown(environment.path() + "/plan.txt"), QColor(Qt::red));
    EXPECT_EQ(shown(environment.path() + "/main.c"), QColor(Qt::green));
    EXPECT_EQ(shown(environment.path()), QColor(Qt::blue));
    // Neither the type's icon nor its broader type's: no icon, and the views draw their symbol.
    EXPECT_FALSE(shown(environment.path() + "/resim.png").isValid());

    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}

}  // namespace
}  // namespace tavlo::platform
