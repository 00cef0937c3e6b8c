#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/OptionalModule.h"
#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/BuildPaths.h"
#include "support/ProgramHome.h"

namespace tavlo::core {
namespace {

// The libraries of features that start later (the calendar, audio files,
// PDFs, recording and playing sound, the sound server's streams, the
// computer's voice, the position, the language guess, a live conversation's
// echo cancellation and resampling, the Secret Service, other applications'
// notifications and GNOME's banners setting) are left to
// their modules: every start of the program would otherwise load and link
// them (about 120 of 199) before its tray icon shows.
const char* const kModuleLibraries[] = {"libavcodec.so",
                                        "libavformat.so",
                                        "libswresample.so",
                                        "libecal-",
                                        "libedataserver-",
                                        "libpoppler",
                                        "libQt6Multimedia.so",
                                        "libpulse.so",
                                        "libsndfile.so",
                                        "libQt6TextToSpeech.so",
                                        "libQt6Positioning.so",
                                        "libexttextcat",
                                        "libwebrtc_audio_processing",
                                        "libsoxr.so",
                                        "libsecret-1.so",
                                        "libgio-2.0.so",
                                        "libgmodule-2.0.so",
                                        "libgobject-2.0.so"};

const struct {
    const char* name;
    const char* entry;
    // The calendar's notices read the calendar, and the weather asks where the computer is, as the ready experience
    // begins; every other module waits for the first use of what it carries.
    bool loadedByAReadyStart = false;
} kModules[] = {
    {"tavlo-calendar-eds", "tavlo_make_calendar_store", true},
    {"tavlo-media-ffmpeg", "tavlo_media_codecs"},
    {"tavlo-pdf-pages", "tavlo_pdf_pages"},
    {"tavlo-audio-qt", "tavlo_audio_devices"},
    {"tavlo-audio-pulse", "tavlo_pulse_audio"},
    {"tavlo-speech-qt", "tavlo_speech_engines"},
    {"tavlo-position-qt", "tavlo_positions", true},
    {"tavlo-language-textcat", "tavlo_language_guess"},
    {"tavlo-voice-processing", "tavlo_voice_processing"},
    {"tavlo-desktop-gio", "tavlo_desktop_gio"},
};

TEST(ProgramModules, TheProgramLoadsNoneOfTheLibrariesItsModulesCarry) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QString::fromUtf8(tavlo::build_paths::kTavloProgram)});
    ASSERT_TRUE(ldd.waitForFinished(30'000));
    ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(u"libQt6Core.so"));
    for (const char* library : kModuleLibraries) EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;
}

// The modules a start has loaded by the time it is ready, read from the running program's own map of its memory: a
// module loaded at every start (GIO's for the secret store, say) is there though the program links none of it.
TEST(ProgramModules, AReadyStartLoadsNoModuleBeforeItsFirstUse) {
    test::ProgramHome home;
    Preferences(home.preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true);
    QProcess tavlo;
    home.start(tavlo);
    QByteArray log;
    ASSERT_TRUE(test::waitForLogLines(tavlo, log, test::kReadyLine, 1, test::kProgramStartMs)) << log.toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(tavlo.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly)) << maps.errorString().toStdString();
    const QString loaded = QString::fromLocal8Bit(maps.readAll());
    tavlo.terminate();
    EXPECT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
    ASSERT_TRUE(loaded.contains(u"libQt6Core.so"));
    for (const auto& module : kModules) {
        if (module.loadedByAReadyStart) continue;
        EXPECT_FALSE(loaded.contains(QStringLiteral("/%1.so").arg(QLatin1String(module.name)))) << module.name;
    }
}

TEST(ProgramModules, EachModuleLoadsBesideTheProgramWithItsEntryPoint) {
    EXPECT_EQ(QFileInfo(OptionalModule::folder()).canonicalFilePath(),
              QFileInfo(QString::fromUtf8(tavlo::build_paths::kTavloProgram)).canonicalPath());
    for (const auto& module : kModules) {
        SCOPED_TRACE(module.name);
        OptionalModule loaded{QString::fromLatin1(module.name)};
        EXPECT_NE(loaded.entry(module.entry), nullptr) << loaded.error().toStdString();
    }
}

TEST(ProgramModules, AMissingModuleIsReportedAndNamedInTheText) {
    OptionalModule missing(QStringLiteral("tavlo-no-such-module"));
    EXPECT_EQ(missing.entry("tavlo_anything"), nullptr);
    EXPECT_TRUE(missing.error().contains(u"tavlo-no-such-module")) << missing.error().toStdString();
    // Asked again, it still answers without the module, and says so again.
    EXPECT_EQ(missing.entry("tavlo_anything"), nullptr);
    EXPECT_EQ(missingModuleText(QStringLiteral("tavlo-no-such-module")),
              QStringLiteral("Zibo’nun bir parçası (tavlo-no-such-module) bu bilgisayarda kurulu değil ya da "
                             "açılamadı; Zibo’yu yeniden kur."));
}

}  // namespace
}  // namespace tavlo::core
