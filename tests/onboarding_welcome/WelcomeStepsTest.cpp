#include <gtest/gtest.h>

#include <QTimeZone>

#include "onboarding/welcome/WelcomeSteps.h"

namespace tavlo::onboarding::welcome {
namespace {

TEST(WelcomeSteps, EachStepHasItsEyebrowStageHeaderFooterAndPage) {
    const QString mine = QStringLiteral("SANA AİT BİR ZIBO");
    const struct {
        int step;
        QString eyebrow;
        QString stage;
        bool header;
        Footer footer;
        bool preparation;
        WelcomePage page;
    } rows[] = {
        {0, QStringLiteral("BİLGİSAYARINDA BİR YARDIMCI"), "", false, Footer::none, false, WelcomePage::introduction},
        {1, mine, "Hesabın", true, Footer::none, false, WelcomePage::signIn},
        {2, mine, "Seni tanıyalım", true, Footer::forwardOnly, false, WelcomePage::profile},
        {3, mine, "Zibo AI", true, Footer::backAndForward, false, WelcomePage::assistant},
        {4, mine, "Çekmece", true, Footer::summaryAndButtons, false, WelcomePage::drawer},
        {5, mine, "Zibo Meet", true, Footer::backAndForward, false, WelcomePage::meetings},
        {6, mine, "Bildirimler", true, Footer::backAndPrepare, false, WelcomePage::notifications},
        {7, mine, "", false, Footer::none, true, WelcomePage::ready},
        {8, mine, "", false, Footer::none, false, WelcomePage::ready},
        {12, mine, "", false, Footer::none, false, WelcomePage::ready},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        const StepFrame frame = stepFrame(row.step);
        EXPECT_EQ(frame.eyebrow, row.eyebrow);
        EXPECT_EQ(frame.stageTitle, row.stage);
        EXPECT_EQ(frame.progressHeader, row.header);
        EXPECT_EQ(frame.footer, row.footer);
        EXPECT_EQ(frame.preparationScene, row.preparation);
        EXPECT_EQ(pageForStep(row.step), row.page);
    }
    EXPECT_EQ(progressText(1), QStringLiteral("1/6 · Hesabın"));
    EXPECT_EQ(progressAccessibleName(4), QStringLiteral("Adım 4, toplam 6"));
    EXPECT_EQ(forwardTitle(5), QStringLiteral("Devam et"));
    EXPECT_EQ(forwardTitle(6), QStringLiteral("Zibo’yu hazırla"));
    EXPECT_EQ(selectionSummary(0, 0), QStringLiteral("0 dosya veya klasör · 0 uygulama"));
    EXPECT_TRUE(capsuleFilled(1, 1));
    EXPECT_FALSE(capsuleFilled(2, 1));
    EXPECT_TRUE(capsuleFilled(6, 6));
}

TEST(WelcomeSteps, TypedFieldsKeepOnlyWhatTheyAccept) {
    const struct {
        QString (*filter)(const QString&);
        QString typed;
        QString kept;
    } rows[] = {
        {filteredCode, "12a 3-4", "1234"},
        {filteredCode, "1234567890", "123456"},
        {filteredCode, QStringLiteral("١٢٣456"), "456"},  // Arabic-Indic digits are no code digits
        {filteredCode, QStringLiteral("１２３"), ""},     // nor are full-width ones
        {filteredAge, "1234", "123"},
        {filteredAge, "4x2", "42"},
        {filteredAge, "013", "013"},
        {filteredProfileText, QString(80, 'a'), QString(80, 'a')},
        {filteredProfileText, QString(81, 'a'), QString(80, 'a')},
        {filteredProfileText, "  " + QString(81, 'b'), "  " + QString(80, 'b')},
        // Eighty characters the reader sees, though more code units.
        {filteredProfileText, QString(81, 'x').replace("x", QStringLiteral("e\u0301")),
         QString(80, 'x').replace("x", QStringLiteral("e\u0301"))},
        {filteredProfileText, QString(80, 'c') + "  ", QString(80, 'c') + "  "},
    };
    for (const auto& row : rows) EXPECT_EQ(row.filter(row.typed), row.kept) << row.typed.toStdString();
}

TEST(WelcomeSteps, TheResendButtonCountsDownWholeSecondsRoundedUp) {
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
    const struct {
        qint64 leftMs;
        QString label;
        bool waitOver;
    } rows[] = {
        {60000, "60 sn sonra yeniden gönder", false},
        {59001, "60 sn sonra yeniden gönder", false},
        {59000, "59 sn sonra yeniden gönder", false},
        {1, "1 sn sonra yeniden gönder", false},
        {0, "Kodu yeniden gönder", true},
        {-5000, "Kodu yeniden gönder", true},
    };
    for (const auto& row : rows) {
        const ResendButton button = resendButton(now.addMSecs(row.leftMs), now);
        EXPECT_EQ(button.label, row.label) << row.leftMs;
        EXPECT_EQ(button.waitOver, row.waitOver) << row.leftMs;
    }
    EXPECT_TRUE(resendButton(QDateTime(), now).waitOver);
}

TEST(WelcomeSteps, PreparationFillsToNinetyFivePercentInThirtySecondsThenWaits) {
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
    const struct {
        qint64 elapsedMs;
        bool finished;
        QString text;
    } rows[] = {
        {0, false, "%0"},      {15000, false, "%47"}, {30000, false, "%95"},
        {40000, false, "%95"}, {-8000, false, "%0"},  {3000, true, "%100"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(progressPercent(preparationProgress(start, start.addMSecs(row.elapsedMs), row.finished)), row.text)
            << row.elapsedMs;
    EXPECT_DOUBLE_EQ(preparationProgress(start, start.addSecs(15), false), 0.475);
}

TEST(WelcomeSteps, TheWelcomeCharacterBlinksBrieflyEveryFivePointFourSeconds) {
    const struct {
        double time;
        bool blink;
    } rows[] = {{0, true}, {0.13, true}, {0.15, false}, {5.45, true}, {5.55, false}, {10.85, true}};
    for (const auto& row : rows) EXPECT_EQ(welcomePose(row.time, false).blink, row.blink) << row.time;

    for (const double time : {0.0, 5.45, 812345.6}) {
        EXPECT_FALSE(welcomePose(time, true).blink);
        EXPECT_EQ(welcomePose(time, true).lift, 0);
        EXPECT_EQ(preparingPose(time, true).lift, 0);
        EXPECT_FALSE(preparingPose(time, false).blink);
        EXPECT_DOUBLE_EQ(preparingPose(time, false).lift * 2, welcomePose(time, false).lift);
    }
    EXPECT_EQ(welcomePose(0, false).lift, 0);
}

}  // namespace
}  // namespace tavlo::onboarding::welcome
