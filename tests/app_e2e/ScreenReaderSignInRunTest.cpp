#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTest>

#include "DesktopKeys.h"
#include "KeyboardRun.h"
#include "support/HeldAccessibilityBusLauncher.h"
#include "support/TrayHost.h"

namespace tavlo::test {
namespace {

// A blind user's first start with the real Orca: nobody is signed in, and the welcome's pages are walked by the
// keyboard alone. Each new page is heard by its title, and each error as it appears, on the page where it stands.
class ScreenReaderSignInRun : public ScreenReaderRun {
protected:
    ScreenReaderSignInRun() {
        server.route("POST", "/api/auth/email-otp/send-verification-otp", Response::json(200, QJsonObject()));
        server.route("POST", "/api/auth/sign-in/email-otp", [](const RecordedRequest& request) {
            if (request.json().object().value("otp").toString() != kCode)
                return Response::json(401, QJsonObject{{"message", "invalid otp"}});
            return Response::json(200, QJsonObject{{"token", kToken}});
        });
    }
    QStringList sentCodes() const {
        QStringList codes;
        for (const RecordedRequest& request : server.requests("POST", QStringLiteral("/api/auth/sign-in/email-otp")))
            codes << request.json().object().value("otp").toString();
        return codes;
    }
    // Replaces what the field with the keys holds by `text`, and sends it with Return.
    void retype(const QString& text) {
        pressKeys({QStringLiteral("ctrl+a")});
        typeText(text);
        ASSERT_TRUE(shownText(tavlo, text, Shown::focused)) << "the field does not hold " << text.toStdString();
        pressKeys({QStringLiteral("Return")});
    }

    static inline const QString kCode = QStringLiteral("246810");
};

TEST_F(ScreenReaderSignInRun, TheSignInErrorsAndEachNewPageAreSpoken) {
    if (!orca.refusal().isEmpty()) GTEST_SKIP() << orca.refusal().toStdString();
    ASSERT_TRUE(orca.speaking()) << "Orca said nothing; see " << orca.folder().toStdString();
    step(QStringLiteral("the first start"), [&] { startFirstTime(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(orca.heard(QStringLiteral("Başlayalım"))) << "the welcome's button was not heard";
    noteSpoken();

    step(QStringLiteral("Return on Başlayalım"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Hadi başlayalım."))) << "the sign-in page was not told";
    EXPECT_TRUE(orca.heard(QStringLiteral("E-posta adresin"))) << "the address field was not heard";
    noteSpoken();

    step(QStringLiteral("type ayse, Return"), [&] { retype(QStringLiteral("ayse")); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Geçerli bir e-posta adresi yaz."))) << "the address's error was not heard";
    EXPECT_TRUE(server.requests("POST", QStringLiteral("/api/auth/email-otp/send-verification-otp")).isEmpty());
    noteSpoken();

    step(QStringLiteral("Ctrl+A, type ayse@example.com, Return"), [&] { retype(QStringLiteral("ayse@example.com")); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Kodun geldi mi?"))) << "the code's page was not told";
    EXPECT_TRUE(orca.heard(QStringLiteral("6 haneli giriş kodu"))) << "the code field was not heard";
    noteSpoken();

    step(QStringLiteral("type a wrong code, Return"), [&] { retype(QStringLiteral("111111")); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Bilgilerini ve giriş kodunu kontrol et.")))
        << "the wrong code's error was not heard";
    noteSpoken();

    step(QStringLiteral("Ctrl+A, type the code, Return"), [&] { retype(kCode); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Seni biraz tanıyayım."))) << "the profile page was not told";
    noteSpoken();
    EXPECT_EQ(sentCodes(), (QStringList{QStringLiteral("111111"), kCode}));
    EXPECT_EQ(tavlo.state(), QProcess::Running);
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(kProgramStartMs));
}

// A user who starts the program on a busy machine: the program's first window is up and holds the keys before Qt's
// bridge has joined the accessibility bus. Whatever it told before then went nowhere, so it is told once the bridge
// has joined, or the screen reader says nothing until the user moves the keys.
TEST_F(ScreenReaderSignInRun, TheWelcomeIsHeardWhenTheProgramJoinsTheAccessibilityBusLate) {
    if (!orca.refusal().isEmpty()) GTEST_SKIP() << orca.refusal().toStdString();
    ASSERT_TRUE(orca.speaking()) << "Orca said nothing; see " << orca.folder().toStdString();
    HeldAccessibilityBusLauncher launcher;
    ASSERT_TRUE(launcher.refusal().isEmpty()) << launcher.refusal().toStdString();
    step(QStringLiteral("the first start, the accessibility bus late"), [&] {
        startFirstTime();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QString active = runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
                return shownWindows(tavlo, QStringLiteral("İlk merhaba")).contains(active.trimmed());
            },
            kDesktopWaitMs))
            << "the welcome did not become the active window";
        launcher.release();
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(orca.heard(QStringLiteral("İlk merhaba"))) << "the welcome's title was not heard";
    EXPECT_TRUE(orca.heard(QStringLiteral("Başlayalım"))) << "the welcome's button was not heard";
    noteSpoken();
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::test
