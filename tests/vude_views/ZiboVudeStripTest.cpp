#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainterPath>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <vector>

#include "island/MokuIslandTab.h"
#include "support/AccessibleEventLog.h"
#include "support/ApplicationsTree.h"
#include "support/ScreenshotFolder.h"
#include "support/SkipsByDesign.h"
#include "surfaces/ZiboFace.h"
#include "ui/ColourRoles.h"
#include "ui/SchemePalette.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using island::MokuIslandTab;
using stripLayout::Control;

QImage render(QWidget& widget, qreal ratio) {
    widget.ensurePolished();
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor at(const QImage& image, QPointF point) {
    const QPointF scaled = point * image.devicePixelRatio();
    return image.pixelColor(qFloor(scaled.x()), qFloor(scaled.y()));
}

bool near(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QColor over(const QColor& top, double alpha, const QColor& bottom) {
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha),
                            top.greenF() * alpha + bottom.greenF() * (1 - alpha),
                            top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

void save(const QImage& image, const QString& name) {
    image.save(QDir(tavlo::test::screenshotFolder()).filePath(name + ".png"));
}

class StripTest : public ::testing::Test, public test::VudeFixture {
protected:
    StripTest() {
        project = *pocket.createDrawer(QStringLiteral("Proje"));
        strip.resize(strip.vudeSize().toSize());
    }

    QColor window() const { return ui::fusionPalette(ColorScheme::light).color(QPalette::Window); }
    QPointF centre(Control control, int index = 0) const { return strip.controlRect(control, index).center(); }
    void click(Control control, int index = 0) {
        QTest::mouseClick(&strip, Qt::LeftButton, {}, centre(control, index).toPoint());
    }
    void post(const QString& name, const QVariant& object = {}) { bus.post(name, object); }

    QString project;
    test::RecordingOwner owner;
    ZiboVudeStrip strip{stripServices(), owner};
};

// The strip's button the keyboard is on, as a screen reader is told of it; none while there is none.
QAccessibleInterface* heardButton(QWidget& strip) {
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&strip);
    return whole ? whole->focusChild() : nullptr;
}

QString heardName(QWidget& strip) {
    QAccessibleInterface* button = heardButton(strip);
    return button ? button->text(QAccessible::Name) : QString();
}

// The strip's window given the focus, as a click or the window manager gives it: Tab goes from button to button,
// each heard by its name as a button with its action, and Return or Space does what a click does.
TEST_F(StripTest, OnceItsWindowHasTheFocusTabGoesThroughEveryButtonAndReturnOrSpaceActsAsAClick) {
    strip.QWidget::show();
    EXPECT_FALSE(strip.hasFocus()) << "shown without taking the focus";
    strip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    EXPECT_EQ(heardButton(strip), nullptr) << "no button is the keyboard's before it is used";

    // The inbox drawer, which every store has, then the test's own.
    const QStringList buttons{"Zibo AI", "Gelenler", "Proje", "Widget’lar", "Zibo Meet", "Bildirimler", "Ayarlar"};
    QStringList heard;
    for (int press = 0; press < buttons.size(); ++press) {
        QTest::keyClick(&strip, Qt::Key_Tab);
        ASSERT_TRUE(strip.hasFocus());
        QAccessibleInterface* button = heardButton(strip);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_TRUE(button->state().focused);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        heard << button->text(QAccessible::Name);
    }
    EXPECT_EQ(heard, buttons);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&strip)->childCount(), buttons.size());
    QTest::keyClick(&strip, Qt::Key_Tab);
    EXPECT_EQ(heardName(strip), buttons.first()) << "alone in its window, Tab goes round the strip again";
    QTest::keyClick(&strip, Qt::Key_Backtab);
    EXPECT_EQ(heardName(strip), buttons.last());

    // The widgets button by the arrows, then Return: its popover opens, and Space closes it.
    for (int press = 0; press < 3; ++press) QTest::keyClick(&strip, Qt::Key_Left);
    ASSERT_EQ(heardName(strip), QStringLiteral("Widget’lar"));
    QTest::keyClick(&strip, Qt::Key_Return);
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::day());
    QTest::keyClick(&strip, Qt::Key_Space);
    EXPECT_EQ(strip.destination(), std::nullopt);
    // The arrows stop at the strip's ends.
    for (int press = 0; press < buttons.size(); ++press) QTest::keyClick(&strip, Qt::Key_Right);
    ASSERT_EQ(heardName(strip), QStringLiteral("Ayarlar"));
    QTest::keyClick(&strip, Qt::Key_Space);
    EXPECT_EQ(owner.calls, QStringList{"settings"});

    // The ring runs down the left edge of the button the keyboard is on, at scale 1 and 2, and goes with the focus.
    for (int press = 0; press < buttons.size(); ++press) QTest::keyClick(&strip, Qt::Key_Left);
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Right);
    ASSERT_EQ(heardName(strip), QStringLiteral("Proje"));
    const QRect onScreen = heardButton(strip)->rect();
    const QRect drawer(strip.mapFromGlobal(onScreen.topLeft()), onScreen.size());
    const auto& drawers = pocket.drawers();
    const auto proje = std::find_if(drawers.begin(), drawers.end(), [&](const auto& d) { return d.id == project; });
    EXPECT_EQ(drawer, strip.controlRect(Control::drawer, int(proje - drawers.begin())).toAlignedRect())
        << "where the drawer is drawn";
    const QColor ring = ui::roleColour(ui::ColourRole::accentText, ui::fusionPalette(ColorScheme::light));
    const QPointF edge(drawer.left() + 1, drawer.center().y());
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(strip, ratio);
        save(image, ratio > 1 ? QStringLiteral("strip-focused-button@2x") : QStringLiteral("strip-focused-button"));
        EXPECT_TRUE(near(at(image, edge), ring, 16)) << at(image, edge).name().toStdString();
    }
    strip.clearFocus();
    EXPECT_FALSE(near(at(render(strip, 1), edge), ring, 16));
}

// The keyboard coming back to the strip (from a popover, a window it opened) is heard on the button it comes to, told
// after the strip itself: a screen reader says the button, not only "tool bar".
TEST_F(StripTest, TheButtonTheKeyboardComesBackToIsHeardAfterTheStripWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_vude_views_screen_reader_tests");
    strip.QWidget::show();
    strip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    QTest::keyClick(&strip, Qt::Key_Tab);
    while (heardName(strip) != QStringLiteral("Zibo Meet") && strip.focusedPart() + 1 < strip.partCount())
        QTest::keyClick(&strip, Qt::Key_Right);
    ASSERT_EQ(heardName(strip), QStringLiteral("Zibo Meet"));
    strip.clearFocus();
    ::tavlo::test::AccessibleEventLog told;
    strip.setFocus(Qt::OtherFocusReason);
    const QString meet = told.focusOf(QAccessible::Button, QStringLiteral("Zibo Meet"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.lastFocus() == meet; }))
        << "the last focus told was: " << told.lastFocus().toStdString();
}

TEST_F(StripTest, TheMovingFaceRepaintsOnlyTheBodyUnderIt) {
    const QString entry = tavlo::test::ApplicationsTree::write(
        environment.homeDir() + "/.local/share/applications/org.example.Tool.desktop",
        tavlo::test::ApplicationsTree::entry(QStringLiteral("Tool")));
    ASSERT_TRUE(applications.add(QUrl::fromLocalFile(entry)));
    ui::MemoryAppearance moving{ui::ColorScheme::light, false};
    ZiboVudeStrip animated({*preferences, bus, pocket, applications, weather, appearance, model,
                            surfaces::SurfaceEnvironment{clock, clock, *preferences, moving}, pointer, escape,
                            compositing, content, windows},
                           owner);
    animated.resize(animated.vudeSize().toSize());
    animated.setAttribute(Qt::WA_DontShowOnScreen);
    animated.QWidget::show();
    QCoreApplication::processEvents();
    const QRect face = animated.findChild<surfaces::ZiboFace*>()->geometry();
    const int lookups = workspace.iconLookups;
    ASSERT_GT(lookups, 0) << "the pinned application's icon is drawn";

    test::PaintRecorder strip(animated);
    for (int frame = 0; frame < 90; ++frame) {
        clock.advance(surfaces::characterFrameInterval);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(strip.regions.isEmpty()) << "the face's frames show through the strip's body";
    for (const QRegion& region : strip.regions) EXPECT_TRUE(QRegion(face).contains(region.boundingRect()));
    EXPECT_EQ(workspace.iconLookups, lookups) << "the face's frames draw no other control";
}

// Counts what is painted on it: shapes (filled or stroked) and pictures.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override { ++shapes; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++shapes; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
    Type type() const override { return QPaintEngine::User; }
    int shapes = 0;
    int pictures = 0;
};

class CountingDevice : public QPaintDevice {
public:
    CountingDevice(QSize size, int ratio) : size_(size), ratio_(ratio) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width() * ratio_;
            case PdmHeight:
                return size_.height() * ratio_;
            case PdmDevicePixelRatio:
                return ratio_;
            case PdmDevicePixelRatioScaled:
                return ratio_ * QPaintDevice::devicePixelRatioFScale();
            case PdmDepth:
                return 32;
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size_;
    int ratio_;
};

// The strip alone, without its face, over the region `region` (all of it by default), each where it stands.
QImage renderStripOnly(QWidget& strip, qreal ratio, const QRegion& region = {}) {
    QImage image((QSizeF(strip.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    strip.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    return image;
}

// Each of the face's frames repaints the strip under it, which never changes
// between frames: it is drawn once into a picture at the pixel ratio and
// shown from there, with the same pixels, and drawn again for a new scheme.
TEST_F(StripTest, TheFacesFramesShowTheStillBodyUnderItFromOnePicture) {
    const QRect face = strip.findChild<surfaces::ZiboFace*>()->geometry();
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        CountingDevice frames(strip.size(), ratio);
        constexpr int kFrames = 5;
        for (int frame = 0; frame < kFrames; ++frame)
            strip.render(&frames, QPoint(), QRegion(face), QWidget::RenderFlags());
        EXPECT_EQ(frames.engine.shapes, 0) << "no shape of the body is drawn again for a frame";
        EXPECT_EQ(frames.engine.pictures, kFrames);

        const QRect pixels(face.topLeft() * ratio, face.size() * ratio);
        for (const char* scheme : {"light", "dark"}) {
            SCOPED_TRACE(scheme);
            preferences->set(ZiboVudeAppearance::key.name, QString::fromLatin1(scheme));
            const QImage whole = renderStripOnly(strip, ratio);
            const QImage underFace = renderStripOnly(strip, ratio, QRegion(face));
            EXPECT_EQ(underFace.copy(pixels), whole.copy(pixels));
        }
    }
}

TEST_F(StripTest, TheRowDrawsItsBodyControlsSelectionAndBadge) {
    model.setNotificationCount(3);
    strip.setDestination(ZiboVudeDestination::drawer(project));
    const QSizeF size = strip.vudeSize();
    EXPECT_EQ(size.height(), 62);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(strip, ratio);
        save(image, ratio > 1 ? "vude-strip-row@2x" : "vude-strip-row");
        // The rounded body 3 in from the edges; the corners stay clear.
        EXPECT_TRUE(near(at(image, {size.width() / 2, 4}), window())) << ratio;
        EXPECT_EQ(at(image, {1, 1}).alpha(), 0) << ratio;
        EXPECT_EQ(at(image, {4, 4}).alpha(), 0) << "rounded corner, ratio " << ratio;
        // The selected drawer's accent background, beside its label.
        const QRectF drawer = strip.controlRect(Control::drawer, 1);
        EXPECT_TRUE(
            near(at(image, drawer.topLeft() + QPointF(3, 3)), over(ZiboVudeAppearance::accent(), 0.12, window())))
            << ratio;
        // The unselected inbox drawer has none.
        EXPECT_TRUE(near(at(image, strip.controlRect(Control::drawer, 0).topLeft() + QPointF(3, 3)), window()));
        // The notification dot at the bell's top-trailing corner.
        const QRectF bell = strip.controlRect(Control::notifications);
        EXPECT_TRUE(near(at(image, bell.topRight() + QPointF(-3, 3)), ZiboVudeAppearance::accent(), 10)) << ratio;
        // Row order, left to right, each centred across.
        EXPECT_LT(centre(Control::grip).x(), centre(Control::face).x());
        EXPECT_LT(centre(Control::face).x(), centre(Control::drawer).x());
        EXPECT_LT(centre(Control::drawer, 1).x(), centre(Control::widgets).x());
        EXPECT_LT(centre(Control::widgets).x(), centre(Control::meet).x());
        EXPECT_LT(centre(Control::notifications).x(), centre(Control::settings).x());
        EXPECT_DOUBLE_EQ(centre(Control::settings).y(), 31);
        // The flexible space pushes the fixed buttons to the right end: 3 + 14 from the edge.
        EXPECT_DOUBLE_EQ(strip.controlRect(Control::settings).right(), size.width() - 17);
    }
    model.setNotificationCount(0);
    const QImage quiet = render(strip, 1);
    const QRectF bell = strip.controlRect(Control::notifications);
    EXPECT_TRUE(near(at(quiet, bell.topRight() + QPointF(-3, 3)), window()));
}

TEST_F(StripTest, AtTheLeftEdgeItIsAColumn) {
    preferences->set(vudePreferences::placementKey.name, QStringLiteral("left"));
    strip.resize(strip.vudeSize().toSize());
    EXPECT_TRUE(strip.vertical());
    EXPECT_EQ(strip.vudeSize(), QSizeF(72, 270 + 100));
    const QImage image = render(strip, 1);
    save(image, "vude-strip-column");
    save(render(strip, 2), "vude-strip-column@2x");
    EXPECT_TRUE(near(at(image, {36, 5}), window()));
    // Top to bottom, centred across the 72-pixel width; drawer buttons 50 × 48.
    const Control order[] = {Control::grip, Control::face,          Control::drawer,  Control::widgets,
                             Control::meet, Control::notifications, Control::settings};
    for (int i = 1; i < int(std::size(order)); ++i) EXPECT_LT(centre(order[i - 1]).y(), centre(order[i]).y()) << i;
    for (const Control control : order) EXPECT_DOUBLE_EQ(centre(control).x(), 36);
    EXPECT_EQ(strip.controlRect(Control::drawer).size(), QSizeF(50, 48));
    EXPECT_EQ(strip.controlRect(Control::grip).size(), QSizeF(32, 14));
}

TEST_F(StripTest, AtScale1point3EverythingIsDrawnLarger) {
    preferences->set(vudePreferences::scaleKey.name, 1.3);
    strip.resize(strip.vudeSize().toSize());
    EXPECT_DOUBLE_EQ(strip.vudeSize().height(), 62 * 1.3);
    const QImage image = render(strip, 1);
    save(image, "vude-strip-scale-1.3");
    save(render(strip, 2), "vude-strip-scale-1.3@2x");
    EXPECT_EQ(strip.controlRect(Control::widgets).size(), QSizeF(28 * 1.3, 32 * 1.3));
    EXPECT_DOUBLE_EQ(centre(Control::settings).y(), 31 * 1.3);
    // The body begins 3 × 1.3 in; the rounded corner of 17 × 1.3 keeps (5, 5) clear.
    EXPECT_TRUE(near(at(image, {strip.width() / 2.0, 4.5}), window()));
    EXPECT_EQ(at(image, {5, 5}).alpha(), 0);
    EXPECT_EQ(at(image, {strip.width() / 2.0, 2}).alpha(), 0);
}

// A row wider than the screen shows its drawers up to the section's end; the title cut there ends in an ellipsis,
// whose dots sit on the baseline, rather than in letters sliced through (an H's bar is at mid-height).
TEST_F(StripTest, ATitleCutAtTheEndOfTheDrawersEndsInAnEllipsis) {
    for (int i = 0; i < 12; ++i) pocket.createDrawer(QStringLiteral("HHHHHHHHHHHH %1").arg(i));
    strip.resize(strip.vudeSize().toSize());
    const QRectF section = strip.geometryNow().drawerSection;
    std::optional<QRectF> cut;
    for (int i = 0; i < pocket.drawers().size(); ++i) {
        const QRectF drawer = strip.controlRect(Control::drawer, i);
        if (drawer.left() + 40 < section.right() && drawer.right() > section.right()) cut = drawer;
    }
    ASSERT_TRUE(cut.has_value()) << "no drawer title runs past the section's end";
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(strip, ratio);
        save(image, ratio > 1 ? "vude-strip-cut-title@2x" : "vude-strip-cut-title");
        const QColor body = window();
        int inked = 0;
        for (double x = section.right() - 5; x < section.right() - 1; x += 1 / ratio)
            for (double y = cut->center().y() - 4; y <= cut->center().y() + 1; y += 1 / ratio)
                if (std::abs(at(image, {x, y}).lightness() - body.lightness()) > 60) ++inked;
        EXPECT_EQ(inked, 0) << "letters run into the section's end at scale " << ratio;
    }
}

TEST_F(StripTest, TheVudeNotificationsSteerTheDestination) {
    using D = ZiboVudeDestination;
    struct Step {
        const char* name;
        QString notification;
        QVariant object;
        std::optional<D> destination;
        QString view;
    };
    const Step steps[] = {
        {"home opens the widgets", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::home), D::day(),
         "widgets"},
        {"home again keeps them", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::home), D::day(),
         "widgets"},
        {"toggle closes", vudeNotifications::toggleDay, {}, std::nullopt, ""},
        {"toggle opens", vudeNotifications::toggleDay, {}, D::day(), "widgets"},
        {"meet replaces", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::meet),
         D::surface(MokuIslandTab::meet), "meet"},
        {"notifications replace", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::notifications),
         D::surface(MokuIslandTab::notifications), "notifications"},
        {"shelf closes and opens none", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::shelf),
         D::surface(MokuIslandTab::shelf), ""},
        {"not a tab is ignored", vudeNotifications::select, QStringLiteral("home"), D::surface(MokuIslandTab::shelf),
         ""},
        {"meet again", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::meet),
         D::surface(MokuIslandTab::meet), "meet"},
        {"dismiss", vudeNotifications::dismiss, {}, std::nullopt, ""},
        {"clipboard", vudeNotifications::select, QVariant::fromValue(MokuIslandTab::clipboard),
         D::surface(MokuIslandTab::clipboard), ""},
        {"toggle", vudeNotifications::toggleDay, {}, D::day(), "widgets"},
        {"position closes", vudeNotifications::position, QVariant::fromValue(VudeEdge::leading), std::nullopt, ""},
    };
    for (const Step& step : steps) {
        post(step.notification, step.object);
        EXPECT_EQ(strip.destination(), step.destination) << step.name;
        VudePopover* popover = strip.popover();
        if (step.view.isEmpty()) {
            EXPECT_EQ(popover, nullptr) << step.name;
        } else {
            ASSERT_NE(popover, nullptr) << step.name;
            EXPECT_NE(popover->findChild<QWidget*>(step.view), nullptr) << step.name;
        }
    }
    EXPECT_EQ(strip.attachmentEdge(), VudeEdge::leading);
    // The widgets view is built once and kept across its three openings; a repeated "home" did not rebuild it.
    EXPECT_EQ(content.built.count(QStringLiteral("widgets")), 1);

    post(vudeNotifications::select, QVariant::fromValue(MokuIslandTab::ai));
    post(vudeNotifications::select, QVariant::fromValue(MokuIslandTab::pocket));
    EXPECT_EQ(owner.calls, (QStringList{"chat", "editor"}));
}

TEST_F(StripTest, ButtonsOpenTheirPopoversAndWindowsAndTheGripDragsTheVude) {
    click(Control::drawer, 1);
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::drawer(project));
    click(Control::drawer, 0);
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::drawer(QStringLiteral("inbox")));
    EXPECT_EQ(content.built, (QStringList{"drawer:" + project, "drawer:inbox"}));
    click(Control::drawer, 0);
    EXPECT_EQ(strip.destination(), std::nullopt);

    click(Control::widgets);
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::day());
    // The widgets' own close action clears the destination.
    content.closeWidgets();
    EXPECT_EQ(strip.destination(), std::nullopt);
    click(Control::meet);
    click(Control::meet);
    EXPECT_EQ(strip.destination(), std::nullopt);

    click(Control::notifications);
    click(Control::face);
    EXPECT_EQ(strip.destination(), std::nullopt) << "a window action closes the popover";
    click(Control::settings);
    QTest::mousePress(&strip, Qt::LeftButton, {}, centre(Control::grip).toPoint());
    QTest::mouseMove(&strip, centre(Control::grip).toPoint() + QPoint(30, -10));
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, centre(Control::grip).toPoint() + QPoint(30, -10));
    EXPECT_EQ(owner.calls, (QStringList{"chat", "settings", "begin", "drag", "finish"}));
}

// The strip's context menu away from its applications is the program's status menu, asked for where the strip was
// pressed: on a desktop without a tray it is the way to the program's commands, the quit among them.
TEST_F(StripTest, ItsContextMenuAwayFromItsApplicationsAsksForTheStatusMenuWhereItWasPressed) {
    QList<QPoint> asked;
    bus.observe(vudeNotifications::statusMenu, &strip,
                [&](const core::Notification& notification) { asked.append(notification.object.toPoint()); });
    for (const Control control : {Control::grip, Control::face, Control::settings}) {
        const QPoint at = centre(control).toPoint();
        QContextMenuEvent press(QContextMenuEvent::Mouse, at, strip.mapToGlobal(at));
        QCoreApplication::sendEvent(&strip, &press);
    }
    EXPECT_EQ(asked, (QList<QPoint>{strip.mapToGlobal(centre(Control::grip).toPoint()),
                                    strip.mapToGlobal(centre(Control::face).toPoint()),
                                    strip.mapToGlobal(centre(Control::settings).toPoint())}));
}

// From the keyboard the menu is the focused button's, wherever the pointer rests: on an application, its own menu at
// the button, on "Vude’den kaldır", which Return takes; on another button, the status menu asked for at the button.
TEST_F(StripTest, TheMenuKeyOpensTheFocusedButtonsMenuAtTheButton) {
    const QString entry = tavlo::test::ApplicationsTree::write(
        environment.homeDir() + "/.local/share/applications/org.example.Tool.desktop",
        tavlo::test::ApplicationsTree::entry(QStringLiteral("Tool")));
    ASSERT_TRUE(applications.add(QUrl::fromLocalFile(entry)));
    strip.QWidget::show();
    strip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    const auto partNamed = [&](const QString& name) {
        for (int part = 0; part < strip.partCount(); ++part)
            if (strip.partName(part) == name) return part;
        return -1;
    };
    QTest::keyClick(&strip, Qt::Key_Tab);
    while (strip.focusedPart() >= 0 && strip.focusedPart() != partNamed(QStringLiteral("Ayarlar")))
        QTest::keyClick(&strip, Qt::Key_Right);
    ASSERT_EQ(strip.focusedPart(), partNamed(QStringLiteral("Ayarlar")));
    const QPoint settingsAt = strip.mapToGlobal(strip.partRect(strip.focusedPart()).center());
    QList<QPoint> asked;
    bus.observe(vudeNotifications::statusMenu, &strip,
                [&](const core::Notification& notification) { asked.append(notification.object.toPoint()); });
    QTest::keyClick(&strip, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(asked, QList<QPoint>{settingsAt}) << "Shift+F10 on Ayarlar";

    const int tool = partNamed(QStringLiteral("Tool"));
    ASSERT_GE(tool, 0);
    while (strip.focusedPart() != tool) {
        const int was = strip.focusedPart();
        QTest::keyClick(&strip, was < tool ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_NE(strip.focusedPart(), was);
    }
    const QPoint toolAt = strip.mapToGlobal(strip.partRect(tool).center());
    QString activeOnOpening;
    QRect menuPlace;
    QTimer::singleShot(0, &strip, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        if (menu->activeAction()) activeOnOpening = menu->activeAction()->text();
        menuPlace = menu->geometry();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The pointer rests far from the strip.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint(-500, -500));
    QCoreApplication::sendEvent(&strip, &menuKey);
    EXPECT_EQ(activeOnOpening, QStringLiteral("Vude’den kaldır"));
    // At the button: a corner of the menu there, wherever the screen's edges turned it.
    EXPECT_TRUE(menuPlace.adjusted(-2, -2, 2, 2).contains(toolAt)) << "the menu opened away from the button";
    EXPECT_TRUE(applications.applications().isEmpty()) << "Return on the menu's choice removed nothing";
    EXPECT_EQ(asked.size(), 1) << "an application's menu is not the status menu";
}

TEST_F(StripTest, EscapeOrAPressOutsideClosesThePopoverAndAPressOnTheStripDoesNot) {
    strip.QWidget::show();
    click(Control::widgets);
    ASSERT_NE(strip.popover(), nullptr);
    EXPECT_TRUE(pointer.watchingPresses());
    emit pointer.pressed(QPointF(strip.mapToGlobal(centre(Control::meet).toPoint())));
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::day());
    emit pointer.pressed(strip.popover()->geometry().center());
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::day());
    emit pointer.pressed(QPointF(-500, -500));
    EXPECT_EQ(strip.destination(), std::nullopt);
    EXPECT_EQ(strip.popover(), nullptr);

    click(Control::widgets);
    escape.press();
    EXPECT_EQ(strip.destination(), std::nullopt);
}

// The hot key asks for the day popover with the keys: it takes them from the program the user works in, so its
// controls are reached by Tab at once, and gives them back to that program's window as Escape or the key again
// closes it. A press outside leaves them where the press put them; a pointer's opening takes nothing.
TEST_F(StripTest, TheHotKeysDayPopoverTakesTheKeysAndGivesThemBackToTheWindowThatHadThem) {
    constexpr quint32 kEditor = 0x2a00007;
    windows.active = kEditor;
    windows.activationTakes = false;
    strip.QWidget::show();
    const auto opensWithTheKeys = [&] {
        post(vudeNotifications::toggleDay, true);
        return strip.popover() != nullptr && QTest::qWaitForWindowActive(strip.popover(), 20'000);
    };

    ASSERT_TRUE(opensWithTheKeys());
    escape.press();
    EXPECT_EQ(strip.popover(), nullptr);
    EXPECT_EQ(windows.activated, QList<quint32>{kEditor});

    ASSERT_TRUE(opensWithTheKeys());
    post(vudeNotifications::toggleDay, true);
    EXPECT_EQ(strip.popover(), nullptr);
    EXPECT_EQ(windows.activated, (QList<quint32>{kEditor, kEditor}));

    ASSERT_TRUE(opensWithTheKeys());
    emit pointer.pressed(QPointF(-500, -500));
    EXPECT_EQ(strip.popover(), nullptr);
    EXPECT_EQ(windows.activated.size(), 2) << "the press chose where the keys go";

    post(vudeNotifications::toggleDay);
    ASSERT_NE(strip.popover(), nullptr);
    escape.press();
    EXPECT_EQ(windows.activated.size(), 2) << "a popover the keys were not given to gives none back";
}

// F6 hands the keys the hot key took from the day popover to the strip's buttons, with the way back to the program
// they came from. Between the strip and a popover the display server may give the keys to no window for a moment, and
// the window manager, which learns of a focus it did not give only later, may still name that program: either way the
// way back stays, and Escape on the strip still takes the keys there. Keys gone to another program's window are the
// user's move: the way back is that program's own then, and Escape gives nothing back.
TEST_F(StripTest, TheWayBackOutlivesTheKeysPassingThroughNoWindow) {
    constexpr quint32 kEditor = 0x2a00007;
    constexpr quint32 kOtherProgram = 0x3c00011;
    const struct {
        const char* meanwhile;
        quint32 reported;  // by the window manager
        quint32 keyboard;  // the display server's
        QList<quint32> givenBackTo;
    } cases[] = {
        {"no window has the keys", 0, 0, {kEditor}},
        {"the window manager has not caught up", kEditor, 0, {kEditor}},
        {"another program has the keys", kOtherProgram, kOtherProgram, {}},
    };
    windows.activationTakes = false;
    strip.QWidget::show();
    for (const auto& [meanwhile, reported, keyboard, givenBackTo] : cases) {
        SCOPED_TRACE(meanwhile);
        windows.active = windows.keyboard = kEditor;
        windows.activated.clear();
        post(vudeNotifications::toggleDay, true);
        ASSERT_NE(strip.popover(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(strip.popover(), 20'000));
        QTest::keyClick(strip.popover(), Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
        ASSERT_TRUE(strip.hasFocus());

        windows.active = reported;
        windows.keyboard = keyboard;
        QApplication::setActiveWindow(nullptr);
        ASSERT_FALSE(strip.hasFocus());
        strip.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
        QTest::keyClick(&strip, Qt::Key_Escape);
        EXPECT_EQ(strip.popover(), nullptr);
        // Compared as standard vectors: Qt 6.4 compares two empty lists by passing memcmp a null pointer.
        EXPECT_EQ(std::vector<quint32>(windows.activated.cbegin(), windows.activated.cend()),
                  std::vector<quint32>(givenBackTo.cbegin(), givenBackTo.cend()));
    }
}

TEST_F(StripTest, AHoveringDragOpensTheDrawerOnlyWhileAutoShelfIsOnAndTheDropLandsEither) {
    QMimeData data;
    data.setText(QStringLiteral("bir not"));
    const QPointF target = centre(Control::drawer, 1);
    const auto hover = [&] {
        QDragEnterEvent enter(target.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&strip, &enter);
        QDragMoveEvent move(target.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&strip, &move);
        return move.isAccepted();
    };
    const auto drop = [&] {
        QDropEvent event(target, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&strip, &event);
        return event.isAccepted();
    };

    // "mokuIslandAutoShelf" missing counts as on.
    EXPECT_TRUE(hover());
    EXPECT_EQ(strip.destination(), ZiboVudeDestination::drawer(project));
    EXPECT_TRUE(drop());
    strip.setDestination(std::nullopt);

    preferences->set(QStringLiteral("mokuIslandAutoShelf"), false);
    data.setText(QStringLiteral("ikinci not"));
    EXPECT_TRUE(hover());
    EXPECT_EQ(strip.destination(), std::nullopt);
    EXPECT_TRUE(drop());
    const auto landed = [&] {
        int count = 0;
        for (const auto& item : pocket.items()) count += item.drawer() == project ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return landed() == 2; }, 5000)) << landed();
}

}  // namespace
}  // namespace tavlo::vude::views
