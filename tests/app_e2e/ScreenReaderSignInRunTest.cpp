#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTest>

#include "DesktopKeys.h"
#include "KeyboardRun.h"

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

}  // namespace
}  // namespace tavlo::test
