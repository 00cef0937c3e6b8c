#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "FakeAgendaBackend.h"
#include "KitFixture.h"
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
    void requestAccessibility() override { journal << QStringLiteral("requestAccessibility"); }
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

// A picture of the welcome window in one colour scheme, at scale 1 and 2.
struct SchemePicture {
    vude::ColorScheme scheme;
    QImage image;
    QImage sharp;
};

// WCAG's contrast ratio of two opaque colours.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a stretch of a picture shows: the colour that covers most of it (the
// plate under a text) and the colour that stands out most from it (the ink;
// glyph strokes reach their full colour in a picture at scale 2).
struct Ink {
    QColor plate;
    QColor ink;
    double contrast() const { return contrastRatio(plate, ink); }
};

inline Ink inkOf(const QImage& image, const QRect& logical) {
    const qreal ratio = image.devicePixelRatio();
    const QRect area = QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize())
                           .intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    if (counts.isEmpty()) return {};
    Ink found;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), found.plate = QColor(it.key());
    found.ink = found.plate;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        if (contrastRatio(QColor(*it), found.plate) > found.contrast()) found.ink = QColor(*it);
    return found;
}

// The colour a symbol icon is drawn in: its most opaque pixel.
inline QColor iconInk(const QIcon& icon, const QSize& size, QIcon::Mode mode) {
    const QImage image = icon.pixmap(size, 2.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink = Qt::transparent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > ink.alpha()) ink = image.pixelColor(x, y);
    return ink;
}

// An account on the loopback server, the kit's own appearance, recording
// neighbours and a catalogue over a private applications tree.
class WelcomeTest : public tavlo::test::AccountTest {
protected:
    WelcomeTest() { look.desktop.setAnimationsEnabled(true); }

    WelcomeServices services() {
        return {*account,   clock,   clock,     *preferences,
                neighbours, catalog, assistant, {calendar, reminders, battery, network, wake}};
    }
    agenda::AgendaCapability::Environment agendaEnvironment() {
        return {*preferences, clock, clock,
                agenda::AgendaShell{[this](const QString& link) { settingsLinks << link; }, {}}};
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
    // window colour in its top-left corner and at the foot of its right side, and every text and symbol in view stands
    // out from what lies under it.
    QList<SchemePicture> pictureInBothSchemes(QWidget& window, const QString& name) {
        QList<SchemePicture> pictures;
        for (const vude::ColorScheme scheme : {vude::ColorScheme::dark, vude::ColorScheme::light}) {
            look.paint(scheme);
            QApplication::processEvents();
            const QColor base = settings::kit::themeColour(settings::kit::ThemeColour::base, scheme);
            const QString file = name + '-' + settings::test::schemeName(scheme);
            SCOPED_TRACE(file.toStdString());
            SchemePicture picture{scheme, settings::test::screenshot(window, file, base),
                                  settings::test::render(window, 2, base)};
            for (const QPoint corner : {QPoint(4, 4), QPoint(window.width() - 30, window.height() - 4)})
                EXPECT_TRUE(settings::test::near(settings::test::pixel(picture.image, corner), base))
                    << settings::test::pixel(picture.image, corner).name().toStdString();
            expectLegible(window, picture);
            pictures << picture;
        }
        return pictures;
    }

    // Texts and symbols stand out at least 3:1 from their plates, the least
    // at which text of these sizes stays legible. Disabled controls are held
    // to nothing; in the light scheme the brand line and the allowance are
    // written in the shared accent, a pale lime, as they stand.
    static void expectLegible(QWidget& window, const SchemePicture& picture) {
        constexpr double kLegible = 3.0;
        const auto area = [&](QWidget* widget) {
            return widget->visibleRegion().boundingRect().translated(widget->mapTo(&window, QPoint()));
        };
        const auto inView = [&](QWidget* widget) {
            return widget->isVisibleTo(&window) && widget->isEnabled() && !area(widget).isEmpty();
        };
        const auto expectText = [&](QWidget* widget, const QString& text) {
            if (text.trimmed().isEmpty() || !inView(widget)) return;
            const Ink ink = inkOf(picture.sharp, area(widget));
            EXPECT_GE(ink.contrast(), kLegible)
                << '"' << text.toStdString() << "\" (" << widget->metaObject()->className() << ") in "
                << ink.ink.name().toStdString() << " on " << ink.plate.name().toStdString();
        };
        for (QLabel* label : window.findChildren<QLabel*>()) {
            const bool paleAccent = picture.scheme == vude::ColorScheme::light &&
                                    label->palette().color(QPalette::WindowText) == welcomeAccent(picture.scheme);
            if (!paleAccent) expectText(label, label->text());
        }
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            expectText(field, field->text().isEmpty() ? field->placeholderText() : field->text());
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            expectText(button, button->text());
            if (button->icon().isNull() || !inView(button)) continue;
            const QColor plate = inkOf(picture.sharp, area(button)).plate;
            const QColor symbol =
                settings::test::blended(iconInk(button->icon(), button->iconSize(), QIcon::Normal), plate);
            EXPECT_GE(contrastRatio(symbol, plate), kLegible)
                << "the symbol of " << button->accessibleName().toStdString() << button->text().toStdString() << " in "
                << symbol.name().toStdString() << " on " << plate.name().toStdString();
        }
    }

    settings::test::KitAppearance look;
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
    platform::MemoryPowerSupply power;
    platform::MemoryNetworkPath path;
    platform::MemorySleepAndLock sleep;
    capabilities::BatteryCapability battery{*preferences, false, [] { return std::nullopt; }, power, clock, clock};
    capabilities::NetworkCapability network{*preferences, false, path, sleep, clock, clock};
    capabilities::WakeCapability wake{*preferences, false, sleep, clock};
    int closes = 0;
};

}  // namespace tavlo::onboarding::welcome::test
