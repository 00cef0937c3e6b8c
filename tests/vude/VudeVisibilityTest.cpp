#include <gtest/gtest.h>
#include <QSignalSpy>

#include "core/Preferences.h"
#include "platform/linux/NoSystemDockSettings.h"
#include "platform/memory/MemorySystemDockSettings.h"
#include "vude/VudeVisibility.h"

namespace tavlo::vude {
namespace {

using Restart = platform::SystemDockSettings::Restart;

const QString kAutohide = QStringLiteral("autohide");
const QString kDelay = QStringLiteral("autohide-delay");
const QString kUnreadable =
    QStringLiteral("Önceki Vude ayarları okunamadı. Masaüstünün kendi Vude ayarlarını kullanabilirsin.");

struct VisibilityFixture : ::testing::Test {
    std::unique_ptr<VudeVisibility> make() { return std::make_unique<VudeVisibility>(*preferences, dock); }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    platform::MemorySystemDockSettings dock;
    std::unique_ptr<VudeVisibility> visibility = make();
};

TEST_F(VisibilityFixture, HidingAndShowingPutsBackExactlyTheUsersOwnValues) {
    const QList<QVariantMap> owners = {{}, {{kAutohide, true}, {kDelay, 0.5}}, {{kDelay, 2.0}}};
    for (const QVariantMap& own : owners) {
        dock.values = own;
        visibility->setHidden(true);
        EXPECT_TRUE(visibility->hidden());
        EXPECT_EQ(dock.values, (QVariantMap{{kAutohide, true}, {kDelay, 31536000.0}}));
        EXPECT_TRUE(preferences->bytes(VudeVisibility::backup.name).has_value());

        // The state survives a restart of the program.
        visibility = make();
        EXPECT_TRUE(visibility->hidden());
        visibility->setHidden(false);
        EXPECT_FALSE(visibility->hidden());
        EXPECT_EQ(dock.values, own);
        EXPECT_EQ(dock.values.value(kDelay).metaType(), own.value(kDelay).metaType());
        EXPECT_FALSE(preferences->contains(VudeVisibility::backup.name));
        EXPECT_EQ(visibility->error(), QString());
    }
    EXPECT_EQ(dock.restarts, 6);
}

TEST_F(VisibilityFixture, FailuresKeepTheStateTheTableNames) {
    // The dock's preferences cannot be written: hidden all the same, with the backup kept.
    dock.failWrites = true;
    visibility->setHidden(true);
    EXPECT_TRUE(visibility->hidden());
    EXPECT_EQ(visibility->error(), QStringLiteral("Vude ayarı kaydedilemedi. Anahtarı kapatarak önceki ayarları geri "
                                                  "yükleyebilirsin."));
    EXPECT_EQ(dock.restarts, 0);

    // Asking for the same state again leaves the error in place.
    visibility->setHidden(true);
    EXPECT_FALSE(visibility->error().isEmpty());

    visibility->setHidden(false);
    EXPECT_TRUE(visibility->hidden());
    EXPECT_EQ(visibility->error(), QStringLiteral("Önceki Vude ayarları geri yüklenemedi. Tekrar deneyebilirsin."));

    // A backup that is not a record of values.
    dock.failWrites = false;
    preferences->set(VudeVisibility::backup.name, QByteArray("\xff\xff", 2));
    visibility->setHidden(false);
    EXPECT_TRUE(visibility->hidden());
    EXPECT_TRUE(visibility->error().startsWith(QStringLiteral("Vude ayarı uygulanamadı: ")))
        << visibility->error().toStdString();

    // The backup removed by hand while hidden.
    preferences->remove(VudeVisibility::backup.name);
    visibility->setHidden(false);
    EXPECT_TRUE(visibility->hidden());
    EXPECT_EQ(visibility->error(), kUnreadable);
    visibility = make();
    EXPECT_FALSE(visibility->hidden());
}

TEST_F(VisibilityFixture, ARestartThatFailsKeepsTheNewState) {
    dock.restartOutcome = Restart::exitedWithFailure;
    visibility->setHidden(true);
    EXPECT_TRUE(visibility->hidden());
    EXPECT_EQ(visibility->error(),
              QStringLiteral("Ayar kaydedildi. Uygulanması için oturumu kapatıp yeniden açman gerekebilir."));

    dock.restartOutcome = Restart::notLaunched;
    QSignalSpy errors(visibility.get(), &VudeVisibility::errorChanged);
    visibility->setHidden(false);
    EXPECT_FALSE(visibility->hidden());
    EXPECT_EQ(visibility->error(), QStringLiteral("Vude ayarı uygulanamadı: killall yok"));
    EXPECT_EQ(errors.count(), 2);  // cleared, then the new failure
}

TEST(VudeVisibility, OnLinuxTheRequestIsRefusedBeforeAnythingIsWritten) {
    auto preferences = core::Preferences::inMemory();
    platform::NoSystemDockSettings dock;
    VudeVisibility visibility(*preferences, dock);
    visibility.setHidden(true);
    EXPECT_FALSE(visibility.hidden());
    EXPECT_FALSE(preferences->contains(VudeVisibility::backup.name));
    EXPECT_EQ(visibility.error(), QStringLiteral("Vude ayarı uygulanamadı: bu masaüstünde gizlenebilecek ortak bir "
                                                 "sistem Vude’si yok."));
}

}  // namespace
}  // namespace tavlo::vude
