#include "onboarding/welcome/WelcomeSteps.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::onboarding::welcome {
namespace {

QString stageTitle(int step) {
    switch (step) {
        case 1:
            return core::localized("Hesabın");
        case 2:
            return core::localized("Seni tanıyalım");
        case 3:
            return QStringLiteral("Zibo AI");  // a product name, never translated
        case 4:
            return core::localized("Çekmece");
        case 5:
            return QStringLiteral("Zibo Meet");
        case 6:
            return core::localized("Bildirimler");
        default:
            return {};
    }
}

Footer footer(int step) {
    switch (step) {
        case 2:
            return Footer::forwardOnly;
        case 3:
        case 5:
            return Footer::backAndForward;
        case 4:
            return Footer::summaryAndButtons;
        case 6:
            return Footer::backAndPrepare;
        default:
            return Footer::none;
    }
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString asciiDigits(const QString& typed, qsizetype limit) {
    QString digits;
    for (const QChar c : typed) {
        if (digits.size() == limit) break;
        if (isAsciiDigit(c)) digits.append(c);
    }
    return digits;
}

}  // namespace

StepFrame stepFrame(int step) {
    StepFrame frame;
    frame.eyebrow = step == 0 ? core::localized("BİLGİSAYARINDA BİR YARDIMCI") : core::localized("SANA AİT BİR ZIBO");
    frame.stageTitle = stageTitle(step);
    frame.progressHeader = step >= 1 && step <= kSetupSteps;
    frame.footer = footer(step);
    frame.preparationScene = step == kPreparationStep;
    return frame;
}

WelcomePage pageForStep(int step) {
    switch (step) {
        case 0:
            return WelcomePage::introduction;
        case 1:
            return WelcomePage::signIn;
        case 2:
            return WelcomePage::profile;
        case 3:
            return WelcomePage::assistant;
        case 4:
            return WelcomePage::drawer;
        case 5:
            return WelcomePage::meetings;
        case 6:
            return WelcomePage::notifications;
        default:
            return WelcomePage::ready;
    }
}

QString progressText(int step) {
    // The same in every language: numbers and the stage title, which is localised.
    return QStringLiteral("%1/6 · %2").arg(step).arg(stageTitle(step));
}

QString progressAccessibleName(int step) {
    return core::localized("Adım %1, toplam 6").arg(step);
}

bool capsuleFilled(int index, int step) {
    return index <= step;
}

QString forwardTitle(int step) {
    return step == kSetupSteps ? core::localized("Zibo’yu hazırla") : core::localized("Devam et");
}

QString selectionSummary(int files, int applications) {
    return core::localized("%1 dosya veya klasör · %2 uygulama").arg(files).arg(applications);
}

QString filteredCode(const QString& typed) {
    return asciiDigits(typed, 6);
}

QString filteredProfileText(const QString& typed) {
    const qsizetype start =
        std::find_if(typed.begin(), typed.end(), [](QChar c) { return !c.isSpace(); }) - typed.begin();
    const QString content = typed.mid(start);
    if (core::graphemeCount(content.trimmed()) <= kProfileTextLimit) return typed;
    return typed.left(start) + core::graphemePrefix(content, kProfileTextLimit);
}

QString filteredAge(const QString& typed) {
    return asciiDigits(typed, 3);
}

ResendButton resendButton(const QDateTime& nextSend, const QDateTime& now) {
    const qint64 milliseconds = nextSend.isValid() ? now.msecsTo(nextSend) : 0;
    // Rounded up to whole seconds: 59.2 s left still reads 60.
    const qint64 seconds = milliseconds > 0 ? (milliseconds + 999) / 1000 : 0;
    if (seconds < 1) return {core::localized("Kodu yeniden gönder"), true};
    return {core::localized("%1 sn sonra yeniden gönder").arg(seconds), false};
}

double preparationProgress(const QDateTime& startedAt, const QDateTime& now, bool finished) {
    if (finished) return 1;
    const double elapsed = std::max<qint64>(0, startedAt.msecsTo(now)) / 1000.0;
    return std::min(elapsed / 30 * 0.95, 0.95);
}

QString progressPercent(double progress) {
    return QStringLiteral("%") + QString::number(static_cast<int>(std::trunc(progress * 100)));
}

CharacterPose welcomePose(double time, bool still) {
    if (still) return {};
    return {std::fmod(time, 5.4) < 0.14, 2 * std::sin(1.6 * time)};
}

CharacterPose preparingPose(double time, bool still) {
    if (still) return {};
    return {false, std::sin(1.6 * time)};
}

}  // namespace tavlo::onboarding::welcome
