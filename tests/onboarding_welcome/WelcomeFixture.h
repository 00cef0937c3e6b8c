#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "FakeAgendaBackend.h"
#include "KitFixture.h"
#include "Legibility.h"
#include "PartTwoFakes.h"
#include "agenda/AgendaCapability.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "launcher/ApplicationCatalog.h"
#include "onboarding/welcome/MokuWelcomeView.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "onboarding/welcome/WelcomeServices.h"
#include "platform/memory/MemoryNetworkPath.h"
#include "platform/memory/MemoryPowerSupply.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "server/AccountFixture.h"
#include "support/ApplicationsTree.h"

namespace tavlo::onboarding::welcome::test {

// The program around the welcome window, as a recording stand-in.
class FakeNeighbours : public WelcomeNeighbours {
public:
    bool notificationTestsEnabled() const override { return testsEnabled; }
    QWidget* makeNotificationTestCard(QWidget* parent) override {
        auto* card = new QWidget(parent);
        card->setObjectName(QStringLiteral("captureTestCard"));
        return card;
    }
    bool accessibilityTrusted() const override {
        ++trustQueries;
        return trusted;
    }
    void chooseFileOrFolder(std::function<void(QList<QUrl>)> done) override { pendingChoice = std::move(done); }
    void bringZiboToFront() override { journal << QStringLiteral("bringZiboToFront"); }
    QIcon applicationIcon(const QString&) override { return {}; }

    void becomeActive() { emit activated(); }

    bool testsEnabled = false;
    bool trusted = false;
    mutable int trustQueries = 0;
    QStringList journal;
    std::function<void(QList<QUrl>)> pendingChoice;
};

using ui::kit::test::Ink;
using ui::kit::test::inkOf;
using ui::kit::test::SchemePicture;

// An account on the loopback server, the kit's own appearance, recording
// neighbours and a catalogue over a private applications tree.
class WelcomeTest : public tavlo::test::AccountTest {
protected:
    WelcomeTest() { look.desktop.setAnimationsEnabled(true); }

    WelcomeServices services() { return servicesReading(*preferences); }
    // The same services over other settings: those of a start whose settings file could not be read.
    WelcomeServices servicesReading(core::Preferences& settings) {
        return {*account,   clock,   clock,     settings,
                neighbours, catalog, assistant, {openCalendar(), openReminders(), battery, network, wake}};
    }
    // The agenda's capabilities, counted as the welcome opens them.
    AgendaOpener openCalendar() {
        return [this]() -> agenda::AgendaCapability& {
            ++agendaOpens;
            return calendar;
        };
    }
    AgendaOpener openReminders() {
        return [this]() -> agenda::AgendaCapability& {
            ++agendaOpens;
            return reminders;
        };
    }
    agenda::AgendaCapability::Environment agendaEnvironment() {
        return {*preferences, clock, clock,
                agenda::AgendaShell{[this](const QString& link) {
                                        settingsLinks << link;
                                        return QString();
                                    },
                                    {}}};
    }
    std::unique_ptr<MokuWelcomeView> makeView() {
        auto view = std::make_unique<MokuWelcomeView>(services(), [this] { ++closes; });
        view->show();
        QApplication::processEvents();
        return view;
    }
    // Types any character, also those no key of the test keyboard makes.
    static void type(QWidget* field, const QString& text) {
        field->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        button->click();
    }

    // The window pictured in the dark and then the light scheme, switched
    // while it is open and painted as the shell paints the application, saved
    // as "<name>-dark" and "<name>-light". Each picture shows the scheme's
    // window colour in its top-left corner and at the foot of its right side,
    // and every text and symbol in view stands out from what lies under it,
    // those in the accent's ink and the painted symbols too.
    QList<SchemePicture> pictureInBothSchemes(QWidget& window, const QString& name) {
        QList<SchemePicture> pictures;
        for (const vude::ColorScheme scheme : {vude::ColorScheme::dark, vude::ColorScheme::light}) {
            SCOPED_TRACE((name + '-' + ui::kit::test::schemeName(scheme)).toStdString());
            const SchemePicture picture = ui::kit::test::pictureInScheme(look, window, name, scheme);
            expectLegibleSymbols(window, picture);
            const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
            for (const QPoint corner : {QPoint(4, 4), QPoint(window.width() - 30, window.height() - 4)})
                EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(picture.image, corner), base))
                    << ui::kit::test::pixel(picture.image, corner).name().toStdString();
            pictures << picture;
        }
        return pictures;
    }

    // Each painted symbol wholly in view stands out 3:1 from the plate under
    // it, the empty marks of choices not taken too.
    static void expectLegibleSymbols(QWidget& window, const SchemePicture& picture) {
        for (SymbolView* symbol : window.findChildren<SymbolView*>()) {
            if (!symbol->isVisibleTo(&window) || symbol->visibleRegion().boundingRect() != symbol->rect()) continue;
            const QRect area(symbol->mapTo(&window, QPoint()), symbol->size());
            const QColor plate = inkOf(picture.sharp, area).plate;
            const QColor drawn = ui::kit::test::blended(symbol->colour(), plate);
            EXPECT_GE(ui::kit::test::contrastRatio(drawn, plate), 3.0)
                << symbol->symbol().toStdString() << " in " << drawn.name().toStdString() << " on "
                << plate.name().toStdString();
        }
    }

    ui::kit::test::KitAppearance look;
    FakeNeighbours neighbours;
    tavlo::test::ApplicationsTree applications{environment};
    launcher::ApplicationCatalog catalog{platform::ApplicationFolders::fromEnvironment(), clock};
    settings::test::FakeAssistantSettings assistant;
    QStringList settingsLinks;
    agenda::test::FakeAgendaBackend* calendarBackend = new agenda::test::FakeAgendaBackend;
    agenda::AgendaCapability calendar{capabilities::CapabilityKind::calendar, agendaEnvironment(),
                                      std::unique_ptr<agenda::AgendaBackend>(calendarBackend), false};
    agenda::AgendaCapability reminders{capabilities::CapabilityKind::reminders, agendaEnvironment(),
                                       std::make_unique<agenda::test::FakeAgendaBackend>(), false};
    int agendaOpens = 0;
    platform::MemoryPowerSupply power;
    platform::MemoryNetworkPath path;
    platform::MemorySleepAndLock sleep;
    capabilities::BatteryCapability battery{*preferences, false, [] { return std::nullopt; }, power, clock, clock};
    capabilities::NetworkCapability network{*preferences, false, path, sleep, clock, clock};
    capabilities::WakeCapability wake{*preferences, false, sleep, clock};
    int closes = 0;
};

}  // namespace tavlo::onboarding::welcome::test
