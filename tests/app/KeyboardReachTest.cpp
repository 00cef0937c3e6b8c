#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ChatFakes.h"
#include "LibraryFixture.h"
#include "MeetingFixture.h"
#include "SettingsFixture.h"
#include "WelcomeFixture.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MokuMeetingView.h"
#include "notifications/FakeNotificationHistory.h"
#include "notifications/Fixtures.h"
#include "notifications/LocalNotificationInbox.h"
#include "pocket/views/PocketLibraryView.h"
#include "surfaces/MokuIslandChatView.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"
#include "ui/DrawnParts.h"
#include "ui/kit/ZiboSelectField.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude/views/ZiboVudeWindowControls.h"
#include "vude_views/NotificationsPopoverFixture.h"
#include "vude_views/WidgetsFixture.h"

namespace tavlo::app {
namespace {

// Whether a pointer can use the widget: a button, field, list, slider or
// choice, or a drawn control that shows the pointing hand, which the kit sets
// on everything a click acts on. The parts of a compound control (a list's
// viewport, a spin box's or choice's field, a scroll bar) are its own.
bool reachPointerUses(const QWidget& widget, const QWidget& window) {
    for (const QWidget* up = &widget; up && up != &window; up = up->parentWidget())
        if (up->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    const QWidget* parent = widget.parentWidget();
    if (qobject_cast<const QScrollBar*>(&widget) || qobject_cast<const QAbstractScrollArea*>(parent) ||
        qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return false;
    if (parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
        parent == static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() &&
        qobject_cast<const QAbstractItemView*>(parent->parentWidget()))
        return false;  // an item view's editor or index widget
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const ui::kit::ZiboSelectField*>(&widget) ||
           (widget.testAttribute(Qt::WA_SetCursor) && widget.cursor().shape() == Qt::PointingHandCursor);
}

QString reachName(const QWidget& widget) {
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty()) name += '#' + widget.objectName();
    if (!widget.accessibleName().isEmpty())
        name += " \"" + widget.accessibleName() + '"';
    else if (auto* button = qobject_cast<const QAbstractButton*>(&widget); button && !button->text().isEmpty())
        name += " \"" + button->text() + '"';
    return name;
}

// Where the keyboard is: a control, and in a control that draws several (the strip's buttons, a list's notices)
// the one it is on.
struct ReachStop {
    QWidget* widget = nullptr;
    int part = -1;
    bool operator==(const ReachStop&) const = default;
};

ReachStop reachStopNow() {
    QWidget* widget = QApplication::focusWidget();
    const ui::DrawnParts* parts = widget ? ui::drawnParts(*widget) : nullptr;
    return {widget, parts ? parts->focusedPart() : -1};
}

// Where a stop is drawn, in the window's coordinates.
QRect reachArea(QWidget& window, const ReachStop& stop) {
    const ui::DrawnParts* parts = ui::drawnParts(*stop.widget);
    const QRect local = parts && stop.part >= 0 ? parts->partRect(stop.part) : stop.widget->rect();
    return local.translated(stop.widget->mapTo(&window, QPoint()));
}

// The stop with a few pixels around it, where a ring would be drawn, as the window paints it.
QImage reachPicture(QWidget& window, const ReachStop& stop) {
    QApplication::processEvents();
    return window.grab(reachArea(window, stop).adjusted(-4, -4, 4, 4) & window.rect()).toImage();
}

// Presses Tab from the window's first control round its chain and hands
// `take` each stop the focus comes to, once, in order. Answers the name of
// the control Tab stays on though others could take the focus, else nothing.
QString walkTabChain(QWidget& window, const std::function<void(const ReachStop&)>& take) {
    QList<ReachStop> focused;
    const auto visit = [&](const ReachStop& now) {
        focused << now;
        take(now);
    };
    // A page may give its first field the focus as it opens; a control drawn in parts is on none of them before Tab.
    if (QWidget* first = QApplication::focusWidget();
        first && window.isAncestorOf(first) && (!ui::drawnParts(*first) || reachStopNow().part >= 0))
        visit(reachStopNow());
    for (int step = 0; step < 400; ++step) {
        const ReachStop before = reachStopNow();
        QTest::keyClick(before.widget ? before.widget : &window, Qt::Key_Tab);
        const ReachStop now = reachStopNow();
        if (!now.widget || now == before) {
            // Tab may stay only on the one stop of the page.
            const QList<QWidget*> widgets = window.findChildren<QWidget*>();
            if (before.widget && std::any_of(widgets.begin(), widgets.end(), [&](QWidget* other) {
                    return other != before.widget && other->isVisibleTo(&window) && other->isEnabled() &&
                           other->focusPolicy() & Qt::TabFocus;
                }))
                return reachName(*before.widget);
            break;
        }
        if (focused.contains(now)) break;
        visit(now);
    }
    return {};
}

// The parts of a control drawn in several that the keyboard does not come
// to: by Tab, or by the arrows from the part Tab brought it to.
QStringList partsMissed(QWidget& control, const QList<ReachStop>& focused) {
    ui::DrawnParts* parts = ui::drawnParts(control);
    QSet<int> reached;
    for (const ReachStop& stop : focused)
        if (stop.widget == &control) reached << stop.part;
    if (reached.isEmpty()) return {reachName(control)};
    for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        control.setFocus(Qt::TabFocusReason);
        for (int press = 0; press < parts->partCount(); ++press) {
            QTest::keyClick(&control, arrow);
            reached << parts->focusedPart();
        }
    }
    QStringList missed;
    for (int part = 0; part < parts->partCount(); ++part)
        if (!reached.contains(part)) missed << reachName(control) + " \"" + parts->partName(part) + '"';
    return missed;
}

// Whether `control`, one of a row of choices that is one Tab stop, is come to by the arrows from the stop Tab
// brought the keyboard to in that row, as radio buttons are.
bool reachedByArrows(QWidget& control, const QList<ReachStop>& focused) {
    for (const ReachStop& stop : focused) {
        if (stop.widget->parentWidget() != control.parentWidget() || !qobject_cast<QAbstractButton*>(stop.widget))
            continue;
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
            stop.widget->setFocus(Qt::TabFocusReason);
            for (int press = 0; press < 8 && QApplication::focusWidget(); ++press) {
                QTest::keyClick(QApplication::focusWidget(), arrow);
                if (QApplication::focusWidget() == &control) return true;
            }
        }
    }
    return false;
}

// Presses Tab from the window's first control round its chain, and expects
// every control a pointer can use on the page to take the focus on the way,
// each drawn otherwise while it has it than without. Those `awaiting` a way
// in by keyboard are named apart, and come back where the page shows them.
QStringList expectKeyboardReach(QWidget& window, const QString& page, const QStringList& awaiting) {
    SCOPED_TRACE(page.toStdString());
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 20'000));
    QApplication::processEvents();
    QList<ReachStop> focused;
    QStringList kept, unmarked;
    const auto take = [&](const ReachStop& now) {
        focused << now;
        const QImage withFocus = reachPicture(window, now);
        now.widget->clearFocus();
        const QImage without = reachPicture(window, now);
        // Given back as Tab gives it, a control drawn in parts comes back to its first part: go on from this one.
        now.widget->setFocus(Qt::TabFocusReason);
        for (int press = 0; ui::drawnParts(*now.widget) && reachStopNow() != now && press < 100; ++press)
            QTest::keyClick(now.widget, Qt::Key_Tab);
        if (withFocus == without) unmarked << reachName(*now.widget);
    };
    if (const QString stuck = walkTabChain(window, take); !stuck.isEmpty()) kept << stuck;
    QStringList missed;
    // The window itself may be a control drawn in parts (the strip).
    if (ui::drawnParts(window)) missed << partsMissed(window, focused);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || !control->isEnabled()) continue;
        if (ui::drawnParts(*control)) {
            missed << partsMissed(*control, focused);
            continue;
        }
        if (!reachPointerUses(*control, window)) continue;
        const bool reached = std::any_of(focused.begin(), focused.end(), [control](const ReachStop& stop) {
            return stop.widget == control || control->isAncestorOf(stop.widget);
        });
        if (!reached && !reachedByArrows(*control, focused)) missed << reachName(*control);
    }
    QStringList waiting;
    for (const QString& name : awaiting)
        if (missed.removeAll(name) > 0) waiting << name;
    EXPECT_FALSE(focused.isEmpty()) << "nothing takes the focus";
    EXPECT_TRUE(kept.isEmpty()) << "Tab stays in " << kept.join(", ").toStdString();
    EXPECT_TRUE(missed.isEmpty()) << "not reached: " << missed.join(", ").toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << "no focus shown: " << unmarked.join(", ").toStdString();
    return waiting;
}

// Each window lives over the fakes its own tests build it on; a host opens
// it and walks each of its pages.
using ReachWalk = std::function<void(QWidget& window, const QString& page)>;

class ReachWelcomeHost : public onboarding::welcome::test::WelcomeTest {
public:
    void TestBody() override {}
    using WelcomeTest::account;
    using WelcomeTest::makeView;
    void walk(const ReachWalk& check) {
        auto view = makeView();
        check(*view, QStringLiteral("welcome step 0"));
        for (const int step :
             {server::MokuAccount::SignIn, server::MokuAccount::Profile, server::MokuAccount::Assistant,
              server::MokuAccount::Drawer, server::MokuAccount::Meetings, server::MokuAccount::NotificationSources,
              server::MokuAccount::Done}) {
            if (QWidget* old = QApplication::focusWidget()) old->clearFocus();
            account->setStep(static_cast<server::MokuAccount::Step>(step));
            QApplication::processEvents();
            check(*view, QStringLiteral("welcome step %1").arg(step));
            if (step != server::MokuAccount::SignIn) continue;
            // Once the code is sent, the step asks for it beside its resend and change of address.
            account->setEmail(QStringLiteral("ali@example.com"));
            account->sendCode();
            ASSERT_TRUE(settled());
            ASSERT_TRUE(account->sent());
            if (QWidget* old = QApplication::focusWidget()) old->clearFocus();
            check(*view, QStringLiteral("welcome step %1, code sent").arg(step));
        }
    }
};

// The meeting window on its recorder page, with an application to record.
class ReachMeetingHost : public ::tavlo::test::MeetingTest {
public:
    void TestBody() override {}
    void walk(const ReachWalk& check) {
        server.route("GET", "/api/notes", ::tavlo::test::Response::json(200, QJsonObject{{"notes", QJsonArray()}}));
        meetings::MokuMeetingView view(*meeting, notes, [this] {
            return std::make_unique<meetings::MeetingPlayback>(
                services().request, [] { return std::nullopt; }, clock, activity,
                [](const QByteArray&) { return nullptr; });
        });
        meeting->setShowingRecorder(true);
        view.resize(520, 680);
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !meeting->applications().isEmpty(); }, 20000));
        check(view, QStringLiteral("meeting recorder"));
    }
};

// The open popup of each drop-down list of the general settings, walked as its own window.
void reachDropDownOptions(const ReachWalk& check) {
    settings::test::SettingsFixture fixture;
    fixture.view->show();
    fixture.view->select(settings::SettingsPage::island);
    QApplication::processEvents();
    int opened = 0;
    for (ui::kit::ZiboSelectField* field : fixture.view->findChildren<ui::kit::ZiboSelectField*>()) {
        if (!field->isVisibleTo(fixture.view.get()) || field->options().size() < 2) continue;
        field->click();
        ASSERT_TRUE(field->expanded());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field->popup()));
        check(*field->popup(), QStringLiteral("options of ") + field->title());
        field->popup()->close();
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

void reachSettings(const ReachWalk& check) {
    settings::test::SettingsFixture fixture;
    fixture.view->show();
    for (int raw = 0; raw <= int(settings::SettingsPage::widgets); ++raw) {
        const auto page = settings::SettingsPage(raw);
        if (!fixture.view->findChild<QAbstractButton*>(settings::page::rawValue(page))) continue;
        if (QWidget* old = QApplication::focusWidget()) old->clearFocus();
        fixture.view->select(page);
        QApplication::processEvents();
        check(*fixture.view, QStringLiteral("settings ") + settings::page::rawValue(page));
    }
}

// The chat over fakes: empty, with its prompts, or with a short conversation.
struct ReachChatHost {
    explicit ReachChatHost(bool conversation) {
        if (conversation)
            voice.messages = {{QStringLiteral("m1"), QStringLiteral("Merhaba"), true},
                              {QStringLiteral("m2"), QStringLiteral("Merhaba, buradayım."), false}};
        view = std::make_unique<surfaces::MokuIslandChatView>(surfaces::ChatServices{
            surface.environment, voice, assistant, live, creation, [this](const QString& text) { log << text; }});
        view->resize(640, 440);
        view->show();
    }

    surfaces::test::SurfaceFixture surface;
    QStringList log;
    surfaces::test::FakeChatVoice voice{log};
    surfaces::test::FakeChatAssistant assistant{log};
    surfaces::test::FakeChatLive live{log};
    surfaces::test::FakeChatCreation creation;
    std::unique_ptr<surfaces::MokuIslandChatView> view;
};

void reachChat(const ReachWalk& check) {
    for (const bool conversation : {false, true}) {
        ReachChatHost host(conversation);
        check(*host.view, conversation ? QStringLiteral("chat conversation") : QStringLiteral("chat empty"));
    }
}

// The chat in the window the vude opens it in, under the title bar it draws itself.
void reachChatWindow(const ReachWalk& check) {
    QWidget window;
    ReachChatHost host(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    using Controls = vude::views::ZiboVudeWindowControls;
    Controls().install(&window, Controls::Content::belowBar, Controls::Title::shown);
    layout->addWidget(host.view.get());
    window.resize(680, 480);
    window.show();
    check(window, QStringLiteral("chat window"));
}

// The drawer popover over a drawer holding a note and a link.
void reachDrawerPopover(const ReachWalk& check) {
    vude::views::test::VudeFixture fixture;
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{fixture.pocket, {fixture.workspace, clipboard, thumbnails}};
    const QString drawer = *fixture.pocket.createDrawer(QStringLiteral("Proje"));
    fixture.pocket.add(QStringLiteral("Toplantı notu"), drawer);
    fixture.pocket.add(QList<QUrl>{QUrl(QStringLiteral("https://example.org/plan"))}, drawer);
    vude::views::ZiboVudeDrawer view(
        vude::views::VudeDrawerServices{fixture.pocket, actions, fixture.workspace, fixture.model, fixture.bus, [] {}},
        drawer, QStringLiteral("Proje"));
    view.show();
    check(view, QStringLiteral("drawer popover"));
}

// The day popover's widgets, every card on, each with the link it offers while its data is missing.
void reachWidgetsPopover(const ReachWalk& check) {
    vude::views::test::WidgetsFixture fixture;
    fixture.onlyCards({0, 1, 2, 3, 4});
    auto view = fixture.make();
    view->show();
    check(*view, QStringLiteral("widgets popover"));
    // Once a session runs, its tile offers to finish it.
    fixture.focus.start(25, QString());
    QApplication::processEvents();
    check(*view, QStringLiteral("widgets popover in a focus session"));
}

// The strip and its notifications popover, over a captured notice and a journal message.
struct ReachStripHost : vude::views::test::NotificationsPopoverFixture {
    ReachStripHost() {
        pocket.createDrawer(QStringLiteral("Proje"));
        // Where the vude stands, at the foot of the screen, so its popovers have their room above it.
        strip.resize(strip.vudeSize().toSize());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        strip.move(screen.center().x() - strip.width() / 2, screen.bottom() - 14 - strip.height());
    }

    vude::views::test::RecordingOwner owner;
    vude::views::ZiboVudeStrip strip{stripServices(nullptr, &popovers), owner};
};

// The strip's window once it has the focus (a click or the window manager gives it; it never takes it itself).
void reachStrip(const ReachWalk& check) {
    ReachStripHost host;
    host.strip.QWidget::show();
    check(host.strip, QStringLiteral("strip"));
}

// The notifications popover the strip's bell opens.
void reachNotificationsPopover(const ReachWalk& check) {
    ReachStripHost host;
    host.strip.QWidget::show();
    host.strip.show(vude::views::ZiboVudeDestination::surface(island::MokuIslandTab::notifications));
    vude::views::VudePopover* popover = host.strip.popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_NE(popover->findChild<surfaces::MokuIslandNotificationsView*>(), nullptr);
    check(*popover, QStringLiteral("notifications popover"));
}

class ReachLibraryHost : public pocket::views::LibraryFixture {
public:
    void TestBody() override {}
    void walk(const ReachWalk& check) {
        const QString work = *store->createDrawer(QStringLiteral("İş"));
        addFile("plan.txt", work);
        addFile("gelen.txt");
        pocket::views::PocketLibraryView view(
            pocket::views::LibraryServices{*store, actions, notes, applications, workspace, environment.homeDir()},
            pocket::views::kAllID, false);
        view.resize(860, 560);
        view.show();
        QApplication::processEvents();
        check(view, QStringLiteral("library"));
        // A file moved into a drawer folder offers its way back in the library's footer.
        const auto moving = makeStore();
        pocket::PocketActions movingActions{*moving, {workspace, clipboard, thumbnails}};
        moving->add(QList<QUrl>{QUrl::fromLocalFile(outside("taşınan.txt"))});
        ASSERT_TRUE(moving->canUndoFileMove());
        pocket::views::PocketLibraryView afterMove(
            pocket::views::LibraryServices{*moving, movingActions, notes, applications, workspace,
                                           environment.homeDir()},
            pocket::views::kAllID, false);
        afterMove.resize(860, 560);
        afterMove.show();
        QApplication::processEvents();
        auto* undo = afterMove.findChild<QAbstractButton*>(QStringLiteral("undoMoveButton"));
        ASSERT_NE(undo, nullptr);
        ASSERT_TRUE(undo->isVisibleTo(&afterMove));
        check(afterMove, QStringLiteral("library after a move"));
    }
};

struct ReachSurface {
    const char* name;
    std::function<void(const ReachWalk&)> walkPages;
    QStringList awaiting;
};

TEST(KeyboardReach, EveryControlAPointerUsesTakesTheFocusByTabAndShowsIt) {
    const ReachSurface surfaces[] = {
        {"welcome", [](const ReachWalk& check) { ReachWelcomeHost().walk(check); }, {}},
        {"settings", reachSettings, {}},
        {"chat", reachChat, {}},
        {"library", [](const ReachWalk& check) { ReachLibraryHost().walk(check); }, {}},
        {"chat window", reachChatWindow, {}},
        {"widgets popover", reachWidgetsPopover, {}},
        {"drawer popover", reachDrawerPopover, {}},
        {"strip", reachStrip, {}},
        {"notifications popover", reachNotificationsPopover, {}},
        {"meeting recorder", [](const ReachWalk& check) { ReachMeetingHost().walk(check); }, {}},
        {"drop-down options", reachDropDownOptions, {}},
    };
    for (const ReachSurface& surface : surfaces) {
        SCOPED_TRACE(surface.name);
        QStringList waiting;
        surface.walkPages([&](QWidget& window, const QString& page) {
            waiting << expectKeyboardReach(window, page, surface.awaiting);
        });
        // Once one is reached, it is no longer awaited.
        for (const QString& name : surface.awaiting) EXPECT_TRUE(waiting.contains(name)) << name.toStdString();
    }
}

// Whether assistive technology comes to `wanted` from `root` through the children each element names.
bool reachedThroughChildren(QAccessibleInterface* root, QAccessibleInterface* wanted) {
    if (root == wanted) return true;
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface* child = root->child(index); child && reachedThroughChildren(child, wanted))
            return true;
    return false;
}

// What a screen reader misses of the control that has the focus: the element
// it is told of must stand in the window's tree, with a name and a role, say
// that it has the focus, and offer the action a press does; a check box must
// say it can be checked, and Space must turn its checked state.
QStringList unheardOf(QWidget& window, QWidget& control) {
    QStringList missing;
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&control);
    // Of a control drawn in parts, the screen reader is told of the part the keyboard is on, and presses that.
    const bool drawnPart = ui::drawnParts(control) != nullptr;
    if (access && drawnPart) access = access->focusChild();
    if (!access) return {QStringLiteral("no element")};
    if (!reachedThroughChildren(QAccessible::queryAccessibleInterface(&window), access))
        missing << QStringLiteral("not in the tree");
    if (access->text(QAccessible::Name).trimmed().isEmpty()) missing << QStringLiteral("no name");
    const QAccessible::Role role = access->role();
    if (role == QAccessible::NoRole || role == QAccessible::Client) missing << QStringLiteral("no role");
    if (!access->state().focused) missing << QStringLiteral("not focused");
    const QStringList actions = access->actionInterface() ? access->actionInterface()->actionNames() : QStringList();
    const bool pressed = drawnPart || role == QAccessible::Button || role == QAccessible::CheckBox ||
                         role == QAccessible::RadioButton || role == QAccessible::ComboBox ||
                         role == QAccessible::ButtonMenu || role == QAccessible::Link;
    if (pressed && !actions.contains(QAccessibleActionInterface::pressAction()) &&
        !actions.contains(QAccessibleActionInterface::toggleAction()) &&
        !actions.contains(QAccessibleActionInterface::showMenuAction()))
        missing << QStringLiteral("no press action");
    if (role == QAccessible::CheckBox) {
        if (!access->state().checkable) missing << QStringLiteral("not checkable");
        // Space twice, so the page keeps its state and its rows.
        const bool checked = access->state().checked;
        QTest::keyClick(&control, Qt::Key_Space);
        // This desktop has no system Vude to hide: that switch goes back at once and says why beside it.
        const bool refusedHere = control.objectName() == QStringLiteral("hideSystemVude");
        if (access->state().checked == checked && !refusedHere) missing << QStringLiteral("Space leaves its state");
        QTest::keyClick(&control, Qt::Key_Space);
        if (access->state().checked != checked) missing << QStringLiteral("Space does not turn it back");
    }
    return missing;
}

// Walks the window's Tab chain as a screen reader's user does and expects every stop heard in full.
void expectEveryStopHeard(QWidget& window, const QString& page) {
    SCOPED_TRACE(page.toStdString());
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 20'000));
    QApplication::processEvents();
    QStringList unheard;
    int stops = 0;
    walkTabChain(window, [&](const ReachStop& stop) {
        ++stops;
        QWidget& control = *stop.widget;
        const QStringList missing = unheardOf(window, control);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&control);
        if (access && ui::drawnParts(control)) access = access->focusChild();
        const QString heard = access ? access->text(QAccessible::Name) : QString();
        if (!missing.isEmpty()) unheard << reachName(control) + " \"" + heard + "\": " + missing.join(", ");
    });
    EXPECT_GT(stops, 0) << "nothing takes the focus";
    EXPECT_TRUE(unheard.isEmpty()) << unheard.size() << " of " << stops << " stops:\n"
                                   << unheard.join('\n').toStdString();
}

TEST(KeyboardReach, AScreenReaderHearsEachStopOfTheSettingsAndThePopoversByNameRoleStateAndAction) {
    reachSettings(expectEveryStopHeard);
    reachWidgetsPopover(expectEveryStopHeard);
    reachDrawerPopover(expectEveryStopHeard);
    reachNotificationsPopover(expectEveryStopHeard);
    reachStrip(expectEveryStopHeard);
}

// The control given the focus by Tab and pictured alone at scale 1 and 2 as
// "<name>-focused": the ring of `ink` runs down its left edge, where nothing
// of that ink is drawn without the focus.
void expectRingPictured(QWidget& control, const QString& name, const QColor& ink, const QColor& background) {
    SCOPED_TRACE(name.toStdString());
    control.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(control.window(), 20'000));
    ASSERT_TRUE(control.isVisible());
    control.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.hasFocus());
    const QPoint edge(1, control.height() / 2);
    const QImage focused = ui::kit::test::screenshot(control, name + QStringLiteral("-focused"), background);
    const QImage sharp = ui::kit::test::render(control, 2, background);
    control.clearFocus();
    const QImage plain = ui::kit::test::render(control, 1, background);
    for (const QImage& picture : {focused, sharp})
        EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(picture, edge), ink, 8))
            << ui::kit::test::pixel(picture, edge).name().toStdString() << " for " << ink.name().toStdString();
    EXPECT_FALSE(ui::kit::test::near(ui::kit::test::pixel(plain, edge), ink, 8));
}

TEST(KeyboardReach, TheMendedControlsDrawTheRingInTheAccentsInk) {
    const QColor kitInk = ui::kit::ZiboUI::accentText();
    {
        ReachWelcomeHost welcome;
        auto view = welcome.makeView();
        welcome.account->setStep(server::MokuAccount::Assistant);
        QApplication::processEvents();
        const QColor base = ui::kit::SettingsTheme::base();
        QStringList pictured;
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            if (button->text() == QStringLiteral("Devam et"))
                expectRingPictured(*button, QStringLiteral("welcome-continue"), kitInk, base);
            else if (button->text() == QStringLiteral("Geri dön"))
                expectRingPictured(*button, QStringLiteral("welcome-back"), onboarding::welcome::welcomeAccentInk(),
                                   base);
            else
                continue;
            pictured << button->text();
        }
        EXPECT_EQ(pictured.size(), 2) << pictured.join(", ").toStdString();
    }
    {
        settings::test::SettingsFixture settings;
        settings.view->show();
        auto* row = settings.view->findChild<QAbstractButton*>(QStringLiteral("chat"));
        ASSERT_NE(row, nullptr);
        expectRingPictured(*row, QStringLiteral("settings-page-row"), kitInk, ui::kit::SettingsTheme::sidebar());
    }
    {
        ReachChatHost chat(false);
        ASSERT_FALSE(chat.view->promptChips().isEmpty());
        expectRingPictured(*chat.view->promptChips().first(), QStringLiteral("chat-prompt-chip"),
                           ui::colors::accentText(true), surfaces::test::islandBackground);
        // Space on the focused prompt does what a click does: the prompt is sent, or waits in the field.
        QAbstractButton* chip = chat.view->promptChips().first();
        chip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chip, Qt::Key_Space);
        EXPECT_TRUE(!chat.log.isEmpty() || !chat.voice.draftText.isEmpty());
    }
}

// Links, the library's undo, the popover's links and the drawn title bar's
// close button, each where its window shows it, draw the ring once focused.
TEST(KeyboardReach, LinksUndoAndTheTitleBarsCloseButtonDrawTheRingInTheAccentsInk) {
    const QColor kitInk = ui::kit::ZiboUI::accentText();
    QStringList pictured;
    const auto picture = [&](QWidget& window, const QString& objectName, const QString& name,
                             const std::function<QColor(QWidget&)>& ink, const QColor& background) {
        auto* control = window.findChild<QAbstractButton*>(objectName);
        ASSERT_NE(control, nullptr) << objectName.toStdString();
        expectRingPictured(*control, name, ink(*control), background);
        pictured << name;
    };
    const auto kit = [&](QWidget&) { return kitInk; };
    const auto scheme = [](QWidget& control) { return ui::roleColour(ui::ColourRole::accentText, control.palette()); };
    reachSettings([&](QWidget& window, const QString& page) {
        if (page == QStringLiteral("settings chat"))
            picture(window, QStringLiteral("privacyLink"), QStringLiteral("settings-link"), kit,
                    ui::kit::SettingsTheme::base());
    });
    ReachLibraryHost().walk([&](QWidget& window, const QString& page) {
        if (page == QStringLiteral("library after a move"))
            picture(window, QStringLiteral("undoMoveButton"), QStringLiteral("library-undo-move"), kit,
                    ui::kit::SettingsTheme::base());
    });
    reachChatWindow([&](QWidget& window, const QString&) {
        picture(window, QStringLiteral("windowCloseButton"), QStringLiteral("window-close"), scheme,
                window.palette().color(QPalette::Window));
    });
    reachWidgetsPopover([&](QWidget& window, const QString& page) {
        if (page != QStringLiteral("widgets popover")) return;
        for (QPushButton* link : window.findChildren<QPushButton*>())
            if (link->text() == QStringLiteral("Takvim erişimini aç"))
                link->setObjectName(QStringLiteral("calendarLink"));
        picture(window, QStringLiteral("calendarLink"), QStringLiteral("widgets-popover-link"), scheme,
                window.palette().color(QPalette::Window));
    });
    EXPECT_EQ(pictured.size(), 4) << pictured.join(", ").toStdString();
}

}  // namespace
}  // namespace tavlo::app
