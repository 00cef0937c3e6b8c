#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "island/MokuIslandTab.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11GlobalHotKey.h"
#include "platform/linux/X11WindowKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketActions.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/XTestClient.h"
#include "ui/KeyboardHabits.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeWindowControls.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kAlt = 0xffe9;
constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kTab = 0xff09;
constexpr xcb_keysym_t kEscape = 0xff1b;
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kKeypadEnter = 0xff8d;
constexpr xcb_keysym_t kF4 = 0xffc1;
constexpr xcb_keysym_t kF6 = 0xffc3;
constexpr xcb_keysym_t kLeft = 0xff51;
constexpr xcb_keysym_t kRight = 0xff53;
constexpr xcb_keysym_t kDown = 0xff54;
constexpr int kPatience = 10000;  // ms, for another process and the window manager on a loaded machine

// The day popover's controls as the widgets view has them: a row of buttons, each counting its presses, and where
// asked, one that opens the widgets' settings in a window of their own.
class ButtonsContent : public test::CountingContent {
public:
    QWidget* widgets(std::function<void()>) override {
        auto* view = new QWidget;
        auto* layout = new QVBoxLayout(view);
        for (const QString& name : {QStringLiteral("Müzik"), QStringLiteral("25 dk başlat")}) {
            auto* button = new QPushButton(name, view);
            button->setObjectName(name);
            QObject::connect(button, &QPushButton::clicked, view, [this, name] { pressed.append(name); });
            layout->addWidget(button);
        }
        if (!opensWindows) return view;
        auto* choose = new QPushButton(QStringLiteral("Konum veya şehir seç"), view);
        choose->setObjectName(choose->text());
        QObject::connect(choose, &QPushButton::clicked, view, [this] {
            settings.show();
            settings.raise();
            settings.activateWindow();
        });
        layout->addWidget(choose);
        return view;
    }
    QWidget* drawer(const QString& id, const QString& title) override { return drawerView(id, title); }
    // The meeting and notification surfaces as the keyboard meets them: a control to Tab to.
    QWidget* meet() override {
        QWidget* view = withButton(QStringLiteral("Kaydı başlat"));
        if (meetWithList) {
            auto* list = new QComboBox(view);
            list->setObjectName(QStringLiteral("applicationList"));
            list->addItems({QStringLiteral("Firefox"), QStringLiteral("Zoom")});
            view->layout()->addWidget(list);
        }
        return view;
    }
    QWidget* notifications() override { return withButton(QStringLiteral("Tümünü temizle")); }

    QStringList pressed;
    bool opensWindows = false;
    // The meeting popover's list of applications, a drop-down list.
    bool meetWithList = false;
    QWidget settings;
    std::function<QWidget*(const QString& id, const QString& title)> drawerView;

private:
    static QWidget* withButton(const QString& name) {
        auto* view = new QWidget;
        auto* button = new QPushButton(name, view);
        button->setObjectName(name);
        (new QVBoxLayout(view))->addWidget(button);
        return view;
    }
};

// The chat as the keyboard meets it: its typing field.
QWidget* chatWithField() {
    auto* view = new QWidget;
    auto* field = new QLineEdit(view);
    field->setObjectName(QStringLiteral("chatField"));
    (new QVBoxLayout(view))->addWidget(field);
    return view;
}

// The strip on a real X server with openbox, its day popover asked for by the desktop's real hot key, as the drawer
// controller asks for it, while another program has the keyboard.
class HotKeyPopoverX11 : public ::testing::Test, public test::VudeFixture {
protected:
    HotKeyPopoverX11() {
        // As the shell does for every window and popover of the program.
        ui::installKeyboardHabits();
        hotKey.setHandler([this] { bus.post(vudeNotifications::toggleDay, true); });
        buttons.drawerView = [this](const QString& id, const QString& title) -> QWidget* {
            return new ZiboVudeDrawer({pocket, actions, workspace, model, bus, [] {}}, id, title);
        };
    }
    // Opens the day popover by the hot key over the program the user works in, and waits until it has the keys.
    ::testing::AssertionResult openByHotKey() {
        if (!keyboard.ok()) return ::testing::AssertionFailure() << "no keyboard";
        if (!hotKey.grab(
                platform::HotKeyCombination{platform::HotKeyCombination::control | platform::HotKeyCombination::alt}))
            return ::testing::AssertionFailure() << "the hot key was not grabbed";
        local.show();
        if (!QTest::qWaitForWindowExposed(local.panel(), 20'000)) return ::testing::AssertionFailure() << "no strip";
        if (!editor.waitUntilReady() || !editor.activate(desktop))
            return ::testing::AssertionFailure() << "the other program never had the keyboard";
        pressHotKey();
        if (!QTest::qWaitFor([&] { return popover() != nullptr && popover()->isActiveWindow(); }, kPatience))
            return ::testing::AssertionFailure() << "the popover never took the keyboard";
        if (!QTest::qWaitFor([&] { return !editor.active(); }, kPatience))
            return ::testing::AssertionFailure() << "the other program kept the keyboard";
        return ::testing::AssertionSuccess();
    }
    // Ends as the user's day goes on: back in the other program, tavlo holding no keys, as the next test starts.
    void returnToTheEditor() {
        buttons.settings.hide();
        if (popover() != nullptr) popover()->dismissQuietly();
        EXPECT_TRUE(editor.activate(desktop));
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, kPatience));
    }
    // Tabs on until the control named `name` has the focus.
    bool tabTo(const QString& name) {
        for (int stop = 0; stop < 8; ++stop) {
            if (focusedButton() == name) return true;
            const QString was = focusedButton();
            keyboard.tapKey(keyboard.keycode(kTab));
            if (!QTest::qWaitFor([&] { return focusedButton() != was; }, kPatience)) return false;
        }
        return focusedButton() == name;
    }
    void pressHotKey() {
        const xcb_keycode_t keys[] = {keyboard.keycode(kControl), keyboard.keycode(kAlt), keyboard.keycode(kSpace)};
        for (const xcb_keycode_t key : keys) keyboard.pressKey(key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) keyboard.releaseKey(*key);
    }
    // The keys are on the strip's buttons, on the one named `part`.
    bool keysOnStrip(const QString& part) const {
        return local.panel() && local.panel()->isActiveWindow() && strip()->hasFocus() &&
               strip()->partName(strip()->focusedPart()) == part;
    }
    // Goes along the strip's buttons by the arrows to the one named `part`.
    ::testing::AssertionResult arrowTo(const QString& part) {
        int target = -1;
        for (int each = 0; each < strip()->partCount(); ++each)
            if (strip()->partName(each) == part) target = each;
        if (target < 0) return ::testing::AssertionFailure() << "no button " << part.toStdString();
        while (strip()->focusedPart() != target) {
            const int was = strip()->focusedPart();
            keyboard.tapKey(keyboard.keycode(was < target ? kRight : kLeft));
            if (!QTest::qWaitFor([&] { return strip()->focusedPart() != was; }, kPatience))
                return ::testing::AssertionFailure() << "the arrow left the keys on " << was;
        }
        return ::testing::AssertionSuccess();
    }
    // Return on the strip's button named `part` opens its popover with the keys on `control`, its content's first
    // control, Tab goes on to the popover's "Kapat", and Escape closes it and puts the keys back on that button.
    ::testing::AssertionResult visit(const QString& part, const QString& control) {
        if (auto reached = arrowTo(part); !reached) return reached;
        keyboard.tapKey(keyboard.keycode(kReturn));
        if (!QTest::qWaitFor([&] { return popover() != nullptr && popover()->isActiveWindow(); }, kPatience))
            return ::testing::AssertionFailure() << part.toStdString() << "'s popover never took the keys";
        if (!QTest::qWaitFor([&] { return focusedButton() == control; }, kPatience))
            return ::testing::AssertionFailure()
                   << part.toStdString() << "'s popover opened on '" << focusedButton().toStdString() << "', not on "
                   << control.toStdString();
        keyboard.tapKey(keyboard.keycode(kTab));
        if (!QTest::qWaitFor([&] { return focusedButton() == QStringLiteral("ZiboVudePopoverClose"); }, kPatience))
            return ::testing::AssertionFailure() << "Tab went from " << control.toStdString() << " to '"
                                                 << focusedButton().toStdString() << "', not to Kapat";
        keyboard.tapKey(keyboard.keycode(kEscape));
        if (!QTest::qWaitFor([&] { return popover() == nullptr && keysOnStrip(part); }, kPatience))
            return ::testing::AssertionFailure() << "Escape in " << part.toStdString() << "'s popover left the keys "
                                                 << (popover() ? "in it" : "nowhere on the strip");
        return ::testing::AssertionSuccess();
    }
    ZiboVudeStrip* strip() const { return local.panel() ? local.panel()->findChild<ZiboVudeStrip*>() : nullptr; }
    VudePopover* popover() const { return strip() ? strip()->popover() : nullptr; }
    QString focusedButton() const {
        QWidget* focused = QApplication::focusWidget();
        return focused && popover() && popover()->isAncestorOf(focused) ? focused->objectName() : QString();
    }

    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{pocket, {workspace, clipboard, thumbnails}};
    platform::X11CompositingWatch compositingWatch;
    platform::X11DesktopWindows desktop;
    platform::X11GlobalHotKey hotKey;
    ButtonsContent buttons;
    tavlo::test::XTestClient keyboard;
    // The program the user works in. It outlives the strip: closed first, it would hand the focus on to a window
    // about to go, and the next test's program would start out active.
    tavlo::test::InputFixtureProcess editor{QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                            QStringLiteral("Düzenleyici"), QRect(60, 60, 360, 240), Qt::white};
    ZiboVudeLocal local{{*preferences, clock, bus, pocket, applications, weather, appearance, model,
                         platform::X11WindowPinning::shared(), placement, controls, compositingWatch,
                         platform::X11WindowKeyboard::shared()},
                        {[this](VudeOwner& owner) -> QWidget* {
                             VudeStripServices services = stripServices(&compositingWatch, &buttons);
                             return new ZiboVudeStrip(
                                 {services.preferences, services.bus, services.pocket, services.applications,
                                  services.weather, services.appearance, services.model, services.face,
                                  services.pointer, services.escape, services.compositing, services.content, desktop},
                                 owner);
                         },
                         chatWithField, [](const QString&) { return new QWidget; }}};
};

// A surface opened by a key press takes the keys: Tab goes from control to control in it, Space, Return and the
// keypad's Enter press the one it is on, nothing typed reaches the program behind, and Escape closes it and gives the
// keys back to that program.
TEST_F(HotKeyPopoverX11, TheHotKeysPopoverTakesTheKeysFromTheProgramInFrontAndEscapeGivesThemBack) {
    ASSERT_TRUE(openByHotKey());

    // Taking the keys, the popover puts them on its first control (or on none).
    const QString taken = focusedButton();
    keyboard.tapKey(keyboard.keycode(kTab));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focusedButton().isEmpty() && focusedButton() != taken; }, kPatience))
        << "Tab reached nothing";
    const QString first = focusedButton();
    keyboard.tapKey(keyboard.keycode(kTab));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !focusedButton().isEmpty() && focusedButton() != first; }, kPatience))
        << "Tab stayed on " << first.toStdString();
    const QString second = focusedButton();
    keyboard.tapKey(keyboard.keycode(kSpace));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !buttons.pressed.isEmpty(); }, kPatience)) << "Space pressed nothing";
    EXPECT_EQ(buttons.pressed, QStringList{second});
    // Return and the keypad's Enter press it as Space does, once each.
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.pressed.size() == 2; }, kPatience)) << "Return pressed nothing";
    keyboard.tapKey(keyboard.keycode(kKeypadEnter));
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.pressed.size() == 3; }, kPatience)) << "Enter pressed nothing";
    EXPECT_EQ(buttons.pressed, QStringList({second, second, second}));
    EXPECT_NE(popover(), nullptr);
    keyboard.type("x");
    keyboard.tapKey(keyboard.keycode(kEscape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() == nullptr; }, kPatience)) << "Escape left the popover open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.active(); }, kPatience)) << "the keys were not given back";
    EXPECT_EQ(editor.text(), QString()) << "a key typed into the popover reached the program behind";
    EXPECT_TRUE(editor.returns().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, kPatience))
        << "tavlo still holds the keys";
}

// Opened by the program's front door (the welcome's last page, the status menu's "Zibo’yu aç"), the popover takes
// the keyboard from the program in front, so its controls are reached at once; it gives it back to no window.
TEST_F(HotKeyPopoverX11, ThePopoverOpenedByTheProgramsFrontDoorTakesTheKeys) {
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel()));
    ASSERT_TRUE(editor.waitUntilReady());
    ASSERT_TRUE(editor.activate(desktop));
    bus.post(vudeNotifications::toggleDay);
    bus.post(vudeNotifications::takeKeys);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() != nullptr && popover()->isActiveWindow(); }, kPatience))
        << "the keys stayed in the other program";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.active(); }, kPatience));
    keyboard.tapKey(keyboard.keycode(kTab));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !focusedButton().isEmpty(); }, kPatience)) << "Tab reached nothing";
    returnToTheEditor();
}

// Every surface of the strip is reached from the keyboard alone, as a dock's: F6 in the hot key's popover puts the keys
// on the strip's buttons, the arrows go along them, Return opens a button's surface with the keys in it, Escape comes
// back to the button, and Escape on the strip hands the keys back to the program they came from.
TEST_F(HotKeyPopoverX11, TheKeyboardReachesEverySurfaceOfTheStripAndGoesBackToTheProgram) {
    const QString drawerFile = environment.dataDir() + QStringLiteral("/pocket.json");
    ASSERT_TRUE(pocket.createDrawer(QStringLiteral("Proje")));
    pocket.tellNotice(pocket::DamagedDrawerFile::kNoticeSource,
                      pocket::DamagedDrawerFile::keptInPlaceNotice(drawerFile));
    ASSERT_TRUE(openByHotKey());
    keyboard.tapKey(keyboard.keycode(kF6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOnStrip(QStringLiteral("Widget’lar")); }, kPatience))
        << "F6 left the keys off the strip's widgets button";

    EXPECT_TRUE(visit(QStringLiteral("Zibo Meet"), QStringLiteral("Kaydı başlat")));
    EXPECT_TRUE(visit(QStringLiteral("Bildirimler"), QStringLiteral("Tümünü temizle")));
    // The drawer's notice of its damaged file is seen and put away from the keyboard.
    ASSERT_TRUE(arrowTo(QStringLiteral("Proje")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() != nullptr && popover()->isActiveWindow(); }, kPatience))
        << "the drawer's popover never took the keys";
    ASSERT_TRUE(tabTo(QStringLiteral("dismissErrorLine")));
    keyboard.tapKey(keyboard.keycode(kSpace));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pocket.errorLine().has_value(); }, kPatience)) << "Tamam did nothing";
    keyboard.tapKey(keyboard.keycode(kEscape));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return popover() == nullptr && keysOnStrip(QStringLiteral("Proje")); }, kPatience))
        << "Escape in the drawer's popover left the keys off the strip";

    // Out of the strip, the keys are the other program's again: what is typed next lands there.
    keyboard.tapKey(keyboard.keycode(kEscape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.active(); }, kPatience)) << "the keys were not given back";
    keyboard.type("x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.text() == QStringLiteral("x"); }, kPatience))
        << "typed into the program, it shows '" << editor.text().toStdString() << "'";
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, kPatience))
        << "tavlo still holds the keys";
}

// The face on the strip opens the chat with the keys in its field.
TEST_F(HotKeyPopoverX11, TheKeyboardOpensTheChatFromTheStripWithTheKeysInItsField) {
    ASSERT_TRUE(openByHotKey());
    keyboard.tapKey(keyboard.keycode(kF6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOnStrip(QStringLiteral("Widget’lar")); }, kPatience));
    ASSERT_TRUE(arrowTo(QStringLiteral("Zibo AI")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    QLineEdit* field = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return field != nullptr && field->objectName() == QStringLiteral("chatField") && field->isActiveWindow();
        },
        kPatience))
        << "the chat never had the keys";
    keyboard.type("merhaba");
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("merhaba"); }, kPatience))
        << "the chat's field shows '" << field->text().toStdString() << "'";
    EXPECT_EQ(editor.text(), QString()) << "a key typed into the chat reached the program behind";
    field->window()->hide();
    returnToTheEditor();
}

// The window the strip's settings button opened, closed by its "Kapat" from the keyboard, gives the keys back to that
// button: the next arrow or Tab is heard there, rather than the keys going to no window at all.
TEST_F(HotKeyPopoverX11, AWindowTheStripOpenedGivesTheKeysBackToItsButtonAsItCloses) {
    QWidget settings;
    settings.setWindowTitle(QStringLiteral("Ayarlar"));
    (new QVBoxLayout(&settings))->addWidget(new QLineEdit);
    ZiboVudeWindowControls().install(&settings, ZiboVudeWindowControls::Content::belowBar,
                                     ZiboVudeWindowControls::Title::shown);
    settings.resize(400, 300);
    local.settingsToggle = [&settings] {
        settings.show();
        settings.raise();
        settings.activateWindow();
    };
    ASSERT_TRUE(openByHotKey());
    keyboard.tapKey(keyboard.keycode(kF6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOnStrip(QStringLiteral("Widget’lar")); }, kPatience));
    ASSERT_TRUE(arrowTo(QStringLiteral("Ayarlar")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.isActiveWindow(); }, kPatience))
        << "the settings never had the keys";
    const auto onClose = [] {
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && focused->objectName() == QStringLiteral("windowCloseButton");
    };
    for (int stop = 0; stop < 4 && !onClose(); ++stop) {
        const QWidget* was = QApplication::focusWidget();
        keyboard.tapKey(keyboard.keycode(kTab));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != was; }, kPatience));
    }
    ASSERT_TRUE(onClose()) << "Tab never reached Kapat";
    keyboard.tapKey(keyboard.keycode(kSpace));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings.isVisible(); }, kPatience)) << "Kapat left it open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysOnStrip(QStringLiteral("Ayarlar")); }, kPatience))
        << "the keys went to " << (QApplication::activeWindow() ? "another window" : "no window of the program");
    local.settingsToggle = nullptr;
    returnToTheEditor();
}

// A window whose opener is gone by the time it closes with the keyboard in it, closed by the window manager's key:
// opened from the popover, which stepped aside for it, or from a menu while another program had the keys, so with no
// window of the program to go back to. The keys go to the strip's buttons, rather than to no window at all.
TEST_F(HotKeyPopoverX11, AWindowWhoseOpenerIsGoneGivesTheKeysToTheStripAsItCloses) {
    buttons.opensWindows = true;
    (new QVBoxLayout(&buttons.settings))->addWidget(new QLineEdit);
    ZiboVudeWindowControls().install(&buttons.settings, ZiboVudeWindowControls::Content::belowBar,
                                     ZiboVudeWindowControls::Title::shown);
    buttons.settings.resize(400, 300);
    // The window manager names the strip active too: the keys are not given to it only as far as the program knows.
    const auto keysOnAStripButton = [&] {
        return local.panel() && local.panel()->isActiveWindow() && strip()->hasFocus() && strip()->focusedPart() >= 0 &&
               desktop.activeWindow() == quint32(local.panel()->winId());
    };
    const auto closeByTheWindowManager = [&] {
        const xcb_keycode_t keys[] = {keyboard.keycode(kAlt), keyboard.keycode(kF4)};
        for (const xcb_keycode_t key : keys) keyboard.pressKey(key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) keyboard.releaseKey(*key);
    };

    // Opened by a menu's command while another program has the keys.
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel(), 20'000));
    ASSERT_TRUE(editor.waitUntilReady());
    ASSERT_TRUE(editor.activate(desktop));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, kPatience));
    buttons.settings.show();
    buttons.settings.raise();
    buttons.settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.settings.isActiveWindow(); }, kPatience))
        << "the window never had the keyboard";
    closeByTheWindowManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !buttons.settings.isVisible(); }, kPatience)) << "Alt+F4 left it open";
    EXPECT_TRUE(QTest::qWaitFor(keysOnAStripButton, kPatience))
        << "from the menu, the keys went to "
        << (QApplication::activeWindow() ? "another window" : "no window of the program");

    // Opened from the popover, which closes as the window takes the keyboard.
    ASSERT_TRUE(openByHotKey());
    ASSERT_TRUE(tabTo(QStringLiteral("Konum veya şehir seç")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.settings.isActiveWindow() && popover() == nullptr; }, kPatience))
        << "the window never had the keyboard, or the popover stayed";
    closeByTheWindowManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !buttons.settings.isVisible(); }, kPatience)) << "Alt+F4 left it open";
    EXPECT_TRUE(QTest::qWaitFor(keysOnAStripButton, kPatience))
        << "from the popover, the keys went to "
        << (QApplication::activeWindow() ? "another window" : "no window of the program");
    returnToTheEditor();
}

// Escape with a drop-down list of the popover open closes the list alone, the popover keeping the keys; the next
// Escape closes the popover. The desktop's watch of the key, which closes a popover whose program has no keyboard,
// hears the same press before or after the program does.
TEST_F(HotKeyPopoverX11, EscapeClosesAnOpenListOfThePopoverBeforeThePopover) {
    buttons.meetWithList = true;
    ASSERT_TRUE(openByHotKey());
    keyboard.tapKey(keyboard.keycode(kF6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysOnStrip(QStringLiteral("Widget’lar")); }, kPatience));
    ASSERT_TRUE(arrowTo(QStringLiteral("Zibo Meet")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusedButton() == QStringLiteral("Kaydı başlat"); }, kPatience));
    ASSERT_TRUE(tabTo(QStringLiteral("applicationList")));
    const auto openTheList = [&] {
        keyboard.tapKey(keyboard.keycode(kF4));
        return QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, kPatience);
    };
    const auto listClosed = [&] {
        return QTest::qWaitFor(
            [&] {
                return QApplication::activePopupWidget() == nullptr &&
                       focusedButton() == QStringLiteral("applicationList");
            },
            kPatience);
    };
    // The watch hears the press first.
    ASSERT_TRUE(openTheList()) << "F4 opened no list";
    escape.press();
    ASSERT_NE(popover(), nullptr) << "the desktop's Escape closed the popover under its open list";
    keyboard.tapKey(keyboard.keycode(kEscape));
    ASSERT_TRUE(listClosed()) << "Escape left the list open";
    // The list hears it first.
    ASSERT_TRUE(openTheList()) << "F4 opened no list again";
    keyboard.tapKey(keyboard.keycode(kEscape));
    ASSERT_TRUE(listClosed()) << "Escape left the list open";
    escape.press();
    ASSERT_NE(popover(), nullptr) << "one Escape closed the list and the popover";
    // The next press is the popover's.
    keyboard.tapKey(keyboard.keycode(kEscape));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return popover() == nullptr && keysOnStrip(QStringLiteral("Zibo Meet")); }, kPatience))
        << "the second Escape left the popover open";
    returnToTheEditor();
}

// A control of the popover that opens a window hands the keyboard to it, and the popover steps aside rather than
// stay on top of what it opened.
TEST_F(HotKeyPopoverX11, APopoverClosesForAWindowItOpensAndLeavesItTheKeys) {
    buttons.opensWindows = true;
    ASSERT_TRUE(openByHotKey());
    ASSERT_TRUE(tabTo(QStringLiteral("Konum veya şehir seç")));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.settings.isActiveWindow(); }, kPatience))
        << "the settings never had the keyboard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return popover() == nullptr; }, kPatience))
        << "the popover stayed open over the window it opened";
    EXPECT_TRUE(buttons.settings.isActiveWindow()) << "the keys went back elsewhere as the popover closed";
    EXPECT_FALSE(editor.active());
    returnToTheEditor();
}

// The status item's own menu (a host that draws none opens tavlo's) chosen while another window of the program has the
// keyboard: the menu hands the keys back to that window as it closes, and the popover its command opened stays open
// with them, rather than step aside as for a window taking the keyboard from it.
TEST_F(HotKeyPopoverX11, ThePopoverOpenedFromTheStatusMenuOverAnotherWindowOfTheProgramStaysOpen) {
    ASSERT_TRUE(editor.waitUntilReady());
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel()));
    buttons.settings.setWindowTitle(QStringLiteral("Ayarlar"));
    buttons.settings.resize(400, 300);
    buttons.settings.show();
    buttons.settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttons.settings.isActiveWindow(); }, kPatience));

    QMenu menu;
    QObject::connect(menu.addAction(QStringLiteral("Zibo’yu aç")), &QAction::triggered, &menu, [this] {
        bus.post(vudeNotifications::select, QVariant::fromValue(island::MokuIslandTab::home));
        bus.post(vudeNotifications::takeKeys);
    });
    menu.addAction(QStringLiteral("Ayarlar…"));
    menu.popup(QPoint(700, 500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, kPatience));
    keyboard.tapKey(keyboard.keycode(kDown));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.activeAction() != nullptr; }, kPatience));
    keyboard.tapKey(keyboard.keycode(kReturn));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover() != nullptr && popover()->isActiveWindow(); }, kPatience))
        << "the popover never took the keys, or stepped aside for the window the menu gave them back to";
    // Settled: the keys went wherever the closing menu and the window manager send them.
    keyboard.tapKey(keyboard.keycode(kTab));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !focusedButton().isEmpty(); }, kPatience)) << "Tab reached nothing";
    EXPECT_NE(popover(), nullptr) << "the popover stepped aside for the window the menu gave the keys back to";
    returnToTheEditor();
}

}  // namespace
}  // namespace tavlo::vude::views
