#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// The scale the programs this test starts draw at, for its life: Qt's and GTK's.
class ScaleOfStartedPrograms {
public:
    explicit ScaleOfStartedPrograms(const QByteArray& scale) {
        for (const char* name : {"QT_SCALE_FACTOR", "GDK_SCALE"}) {
            saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            qputenv(name, scale);
        }
    }
    ~ScaleOfStartedPrograms() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    ScaleOfStartedPrograms(const ScaleOfStartedPrograms&) = delete;
    ScaleOfStartedPrograms& operator=(const ScaleOfStartedPrograms&) = delete;

private:
    QList<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// The assistant's click lands on the element whatever scale it and the clicked
// program draw at. This program runs at a device pixel ratio of 1 and again at
// 2 (tavlo_assistant_x11_scaled_tests); the programs it clicks draw at the other.
TEST(MismatchedScalesTest, TheClickLandsOnTheElementInEveryToolkit) {
    const bool scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1;
    ScaleOfStartedPrograms theirs(scaled ? "1" : "2");
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    const auto clickSave = [&](qint64 pid, const QString& title) -> QString {
        if (!QTest::qWaitFor([&] { return accessibility.application(pid).has_value(); }, 20000))
            return QStringLiteral("(not on the accessibility bus)");
        const QString list = reader.read(pid, title, 300);
        const auto entries = reader.table().entries;
        const auto save =
            std::find_if(entries.cbegin(), entries.cend(), [](const auto& entry) { return entry.name == u"Kaydet"; });
        if (reader.table().pid != pid || save == entries.cend()) return list;
        return actOnWorker(desktop.actions(), int(save - entries.cbegin()), QStringLiteral("click"), {}, false,
                           QStringLiteral("Kaydet"));
    };

    for (const int gtk : {3, 4}) {
        SCOPED_TRACE(gtk);
        GtkWindowProcess window(gtk, QStringLiteral("org.example.Scaled"), QStringLiteral("Ölçek"));
        ASSERT_TRUE(window.waitUntilReady());
        const QString answer = clickSave(window.processId(), QStringLiteral("Ölçek"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
            << qPrintable(window.clicks().join(u','));
    }
    AccessibleFixture qt({QStringLiteral("--many"), QStringLiteral("8")});
    ASSERT_TRUE(qt.started());
    const QString answer = clickSave(qt.pid(), QStringLiteral("Erişim"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
    EXPECT_TRUE(qt.waitForLine(QStringLiteral("clicked:Kaydet")));
}

}  // namespace
}  // namespace tavlo::test
