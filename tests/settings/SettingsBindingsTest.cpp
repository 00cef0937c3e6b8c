#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "SettingsFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ScreenReaderActions.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {
namespace {

using test::SettingsFixture;

// One bound control: the page it stands on, how the user changes it, what
// the file then holds, a value written from outside and what the control shows.
struct Control {
    Preference field;
    SettingsPage page;
    std::function<void(QWidget*)> change;
    QJsonValue stored;
    QJsonValue outside;
    std::function<QVariant(QWidget*)> shown;
    QVariant shownByDefault;
};

void pick(QWidget* widget, int row) {
    auto* select = static_cast<ui::kit::ZiboSelectField*>(widget);
    select->click();
    QTest::mouseClick(select->popup()->rows().at(row), Qt::LeftButton);
}

QVariant toggleShown(QWidget* widget) {
    return static_cast<ui::kit::SettingsToggle*>(widget)->isOn();
}

QVariant selectShown(QWidget* widget) {
    return static_cast<ui::kit::ZiboSelectField*>(widget)->selection();
}

Control toggle(Preference field, SettingsPage page) {
    return {field,       page, [](QWidget* w) { static_cast<ui::kit::SettingsToggle*>(w)->flip(); }, false, true,
            toggleShown, true};
}

QList<Control> controls() {
    return {
        toggle(Preference::islandAutoShelf, SettingsPage::island),
        toggle(Preference::homeMusic, SettingsPage::widgets),
        toggle(Preference::homeToday, SettingsPage::widgets),
        toggle(Preference::homeFocus, SettingsPage::widgets),
        toggle(Preference::homeWeather, SettingsPage::widgets),
        toggle(Preference::homeStatus, SettingsPage::widgets),
        {Preference::weatherCity, SettingsPage::widgets,
         [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("Izmir ")); }, QStringLiteral("Izmir "),
         QStringLiteral("Bursa"), [](QWidget* w) { return QVariant(static_cast<QLineEdit*>(w)->text()); }, QString()},
        {Preference::vudeAppearance, SettingsPage::island, [](QWidget* w) { pick(w, 2); }, QStringLiteral("dark"),
         QStringLiteral("light"), selectShown, QStringLiteral("system")},
        {Preference::vudeScale,
         SettingsPage::island,
         [](QWidget*) {},  // the slider is moved below
         1.3,
         0.9,
         {},
         1.0},
        {Preference::vudePlacement, SettingsPage::island, [](QWidget* w) { pick(w, 3); }, QStringLiteral("right"),
         QStringLiteral("top"), selectShown, QStringLiteral("bottom")},
        {Preference::islandScreen, SettingsPage::island, [](QWidget* w) { pick(w, 2); }, QStringLiteral("eDP-1"),
         QStringLiteral("HDMI-1"), selectShown, QString()},
        {Preference::preferredBrowser, SettingsPage::chat, [](QWidget* w) { pick(w, 1); },
         QStringLiteral("firefox.desktop"), QString(), selectShown, QString()},
        toggle(Preference::mokuNotificationSound, SettingsPage::notifications),
    };
}

// The stored values of the preferences file by key ({"key": {"type": …, "value": …}}).
QJsonObject storedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject values;
    for (auto it = entries.begin(); it != entries.end(); ++it) values.insert(it.key(), it->toObject().value("value"));
    return values;
}

TEST(SettingsBindingsTest, EachControlWritesItsKeyFollowsOutsideWritesAndShowsTheDefault) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    SettingsFixture f(SettingsPage::island, std::make_unique<core::Preferences>(path));
    f.view->show();
    const QList<Control> all = controls();
    ASSERT_EQ(all.size(), 13);
    for (const Control& c : all) {
        const QString key = binding(c.field).key;
        SCOPED_TRACE(key.toStdString());
        f.view->select(c.page);
        QWidget* control = c.field == Preference::vudeScale ? f.find(QStringLiteral("vudeScale")) : f.find(key);
        ASSERT_NE(control, nullptr);
        if (c.field == Preference::vudeScale) {
            auto* percent = f.find<QLabel>(QStringLiteral("scalePercent"));
            EXPECT_EQ(percent->text(), QStringLiteral("%100"));
            static_cast<QSlider*>(control)->setValue(130);
            EXPECT_EQ(percent->text(), QStringLiteral("%130"));
        } else {
            EXPECT_EQ(c.shown(control), c.shownByDefault);
            c.change(control);
        }
        EXPECT_EQ(storedFile(path).value(key), c.stored);
        // Another writer of the same store, as the vude or the island would be.
        BoundPreferences(*f.look.preferences).set(c.field, c.outside.toVariant());
        if (c.field == Preference::vudeScale) {
            EXPECT_EQ(static_cast<QSlider*>(control)->value(), 90);
        } else {
            EXPECT_EQ(c.shown(control), c.outside.toVariant());
        }
    }
}

// What a screen reader sets (SetTextContents, SetCurrentValue) is stored as what is typed or dragged is.
TEST(SettingsBindingsTest, ATextOrValueSetByAScreenReaderIsStored) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    SettingsFixture f(SettingsPage::widgets, std::make_unique<core::Preferences>(path));
    f.view->show();
    const QString city = binding(Preference::weatherCity).key;
    QWidget* field = f.find(city);
    ASSERT_NE(field, nullptr);
    ::tavlo::test::setTextAsScreenReader(*field, QStringLiteral("İzmir"));
    EXPECT_EQ(storedFile(path).value(city), QStringLiteral("İzmir"));
    EXPECT_EQ(static_cast<QLineEdit*>(field)->text(), QStringLiteral("İzmir"));

    f.view->select(SettingsPage::island);
    QWidget* scale = f.find(QStringLiteral("vudeScale"));
    ASSERT_NE(scale, nullptr);
    ::tavlo::test::setValueAsScreenReader(*scale, 130);
    EXPECT_EQ(storedFile(path).value(binding(Preference::vudeScale).key), 1.3);
}

// A full disk fails the preferences file's write as a lowered file size limit does.
TEST(SettingsBindingsTest, AChangeTheFileCannotTakeIsUndoneOnScreenAndTheWindowSaysSoOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    SettingsFixture f(SettingsPage::island, std::make_unique<core::Preferences>(path));
    f.view->show();
    ui::kit::MessageBanner* banner = f.view->saveError();
    EXPECT_TRUE(banner->isHidden());
    for (const Control& c : controls()) {
        if (c.field == Preference::vudeScale) continue;
        const QString key = binding(c.field).key;
        SCOPED_TRACE(key.toStdString());
        f.view->select(c.page);
        QWidget* control = f.find(key);
        ASSERT_NE(control, nullptr);
        {
            const ::tavlo::test::FileSizeLimit full(0);
            c.change(control);
        }
        EXPECT_FALSE(storedFile(path).contains(key));
        EXPECT_EQ(c.shown(control), c.shownByDefault);
        EXPECT_TRUE(banner->isVisibleTo(f.view.get()));
        EXPECT_EQ(banner->text(),
                  QStringLiteral("Ayarlar kaydedilemedi, son değişiklik geri alındı. Diskte yer açıp "
                                 "ya da ayar klasörünün yazılabilir olduğunu denetleyip yeniden dene."));
    }
    // The next change that the file takes ends the message.
    f.view->select(SettingsPage::island);
    QWidget* shelf = f.find(binding(Preference::islandAutoShelf).key);
    static_cast<ui::kit::SettingsToggle*>(shelf)->flip();
    EXPECT_EQ(storedFile(path).value(binding(Preference::islandAutoShelf).key), QJsonValue(false));
    EXPECT_TRUE(banner->isHidden());
}

TEST(SettingsBindingsTest, EveryBoundKeyReadsItsDefaultAndWritesItsType) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    auto store = std::make_unique<core::Preferences>(path);
    BoundPreferences bound(*store);
    struct Case {
        Preference field;
        const char* key;
        QVariant fallback;
        QVariant written;
    };
    const Case cases[] = {
        {Preference::drawerShortcut, "drawerShortcut", qint64(0), qint64(2)},
        {Preference::islandAutoShelf, "mokuIslandAutoShelf", true, false},
        {Preference::homeMusic, "mokuHomeCard.music", true, false},
        {Preference::homeToday, "mokuHomeCard.today", true, false},
        {Preference::homeFocus, "mokuHomeCard.focus", true, false},
        {Preference::homeWeather, "mokuHomeCard.weather", true, false},
        {Preference::homeStatus, "mokuHomeCard.status", true, false},
        {Preference::weatherCity, "mokuWeatherCity", QString(), QStringLiteral("Ankara")},
        {Preference::vudeAppearance, "mokuVude.appearance", QStringLiteral("system"), QStringLiteral("dark")},
        {Preference::vudeScale, "mokuVude.scale", 1.0, 1.15},
        {Preference::vudePlacement, "mokuVude.placement", QStringLiteral("bottom"), QStringLiteral("left")},
        {Preference::islandScreen, "mokuIslandScreen", QString(), QStringLiteral("DP-2")},
        {Preference::preferredBrowser, "ziboPreferredBrowser", QString(), QStringLiteral("firefox.desktop")},
        {Preference::appLanguage, "ziboLanguage", QString(), QStringLiteral("en")},
        {Preference::mokuNotificationSound, "mokuNotificationSound", true, false},
        {Preference::windowOpacity, "ziboWindowOpacity", 0.34, 0.5},
        {Preference::focusQuiet, "ziboFocusQuiet", true, false},
        {Preference::focusCompanion, "ziboFocusCompanion", true, false},
        {Preference::focusSpotlight, "ziboFocusSpotlight", true, false},
        {Preference::focusDoNotDisturb, "ziboFocusDoNotDisturb", false, true},
        {Preference::focusHideChrome, "ziboFocusHideChrome", true, false},
    };
    ASSERT_EQ(preferenceBindings().size(), 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(binding(c.field).key, QString::fromLatin1(c.key));
        EXPECT_EQ(bound.value(c.field), c.fallback);
        bound.set(c.field, c.written);
        EXPECT_EQ(storedFile(path).value(QString::fromLatin1(c.key)).toVariant(), c.written);
        EXPECT_EQ(bound.value(c.field), c.written);
    }
    // A value of another type reads as the default.
    store->set(QStringLiteral("mokuVude.scale"), QStringLiteral("big"));
    EXPECT_EQ(bound.real(Preference::vudeScale), 1.0);
}

}  // namespace
}  // namespace tavlo::settings
