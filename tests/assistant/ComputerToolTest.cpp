#include "DesktopToolsFixture.h"
#include "assistant/AssistantError.h"

namespace tavlo::test {
namespace {

using assistant::ZiboComputerAction;
using assistant::tools::ComputerTool;
using PointerEvent = platform::MemorySyntheticPointer::Event;
using KeyEvent = platform::MemorySyntheticKeyboard::Event;
using platform::PointerButton;

ZiboComputerAction step(QString type) {
    ZiboComputerAction action;
    action.type = std::move(type);
    return action;
}

ZiboComputerAction clickAt(double x, double y, std::optional<QString> button = std::nullopt,
                           QString type = QStringLiteral("click")) {
    ZiboComputerAction action = step(std::move(type));
    action.x = x;
    action.y = y;
    action.button = std::move(button);
    return action;
}

const QString kWindowChanged = QStringLiteral("Pencere değişti. İşlem yapmadım; ekranı yeniden paylaş.");
const QString kFrontChanged = QStringLiteral("Öndeki uygulama değişti; işlem durduruldu.");
const QString kSeeTheWindow =
    QStringLiteral(" Call capture_screen to see the window as it is now before repeating any step.");

class ComputerToolTest : public DesktopToolsTest {
public:
    // A capture of the editor: a 1280 × 800 picture of its 640 × 400 window at (100, 50).
    void capturedEditor() {
        showEditor();
        run(target.capture());
    }
    // What the model reads of the failure `task` ends with, and whether steps were done before it.
    struct ModelText {
        QString text;
        bool partlyDone = false;
    };
    ModelText modelTextOf(QCoro::Task<> task) {
        try {
            run(std::move(task));
        } catch (const assistant::PartlyDoneError& error) {
            return {error.english(), true};
        } catch (const assistant::AssistantError& error) {
            return {error.english(), false};
        }
        return {};
    }
};

TEST(ComputerToolMapping, MapsScreenshotPixelsOntoTheWindowAndRefusesOutsideTheImage) {
    const QRect bounds(100, 50, 640, 400);
    const QSize image(1280, 800);
    EXPECT_EQ(ComputerTool::screenPoint(640, 400, bounds, image), QPointF(420, 250));
    EXPECT_EQ(ComputerTool::screenPoint(0, 0, bounds, image), QPointF(100, 50));
    EXPECT_EQ(ComputerTool::screenPoint(1279.5, 799, bounds, image), QPointF(100 + 640 * 1279.5 / 1280, 449.5));
    EXPECT_FALSE(ComputerTool::screenPoint(1280, 10, bounds, image));
    EXPECT_FALSE(ComputerTool::screenPoint(10, 800, bounds, image));
    EXPECT_FALSE(ComputerTool::screenPoint(10, -1, bounds, image));
    EXPECT_FALSE(ComputerTool::screenPoint(std::nullopt, 10, bounds, image));
    EXPECT_FALSE(ComputerTool::screenPoint(10, std::nullopt, bounds, image));
}

TEST(ComputerToolMapping, ScrollDistanceComesFromPixelsElseScrollYElseDefaultAndIsHeld) {
    const auto scroll = [](std::optional<double> pixels, std::optional<double> scrollY,
                           std::optional<QString> direction) {
        ZiboComputerAction action = step(QStringLiteral("scroll"));
        action.pixels = pixels;
        action.scroll_y = scrollY;
        action.direction = std::move(direction);
        return ComputerTool::scrollAmount(action);
    };
    EXPECT_EQ(scroll(1000, std::nullopt, std::nullopt), -800);
    EXPECT_EQ(scroll(-5, std::nullopt, std::nullopt), 0);
    EXPECT_EQ(scroll(std::nullopt, -250, std::nullopt), -250);
    EXPECT_EQ(scroll(std::nullopt, -250, QStringLiteral("up")), 250);
    EXPECT_EQ(scroll(std::nullopt, std::nullopt, std::nullopt), -300);
    EXPECT_EQ(scroll(120.9, 50, QStringLiteral("Up")), -120);
}

TEST_F(ComputerToolTest, RefusesBeforeTheFirstStepInItsOrder) {
    const QList<ZiboComputerAction> one{step(QStringLiteral("wait"))};
    const struct {
        const char* situation;
        std::function<void(ComputerToolTest&)> arrange;
        QList<ZiboComputerAction> actions;
        QString refusal;
    } cases[] = {
        {"no steps", [](ComputerToolTest&) {}, {}, kWindowChanged},
        {"nine steps", [](ComputerToolTest&) {}, QList<ZiboComputerAction>(9, step(QStringLiteral("wait"))),
         kWindowChanged},
        {"nothing captured", [](ComputerToolTest& t) { t.target.forgetCapture(); }, one, kWindowChanged},
        {"another target", [](ComputerToolTest& t) { t.target.setTargetPID(777); }, one, kWindowChanged},
        {"application gone", [](ComputerToolTest& t) { t.desktop.windows.clear(); }, one, kWindowChanged},
        {"moved one point", [](ComputerToolTest& t) { t.desktop.windows[0].bounds->translate(1, 0); }, one,
         kWindowChanged},
        {"resized", [](ComputerToolTest& t) { t.desktop.windows[0].bounds->setHeight(401); }, one, kWindowChanged},
        {"another window", [](ComputerToolTest& t) { t.desktop.windows[0].id = 99; }, one, kWindowChanged},
        {"a terminal",
         [](ComputerToolTest& t) { t.desktop.windows[0].applicationClass = QStringLiteral("Gnome-terminal"); }, one,
         QStringLiteral("Terminalde otomatik işlem yapmıyorum.")},
        {"computer help off", [](ComputerToolTest& t) { t.computerEnabled = false; }, one,
         QStringLiteral("Bilgisayar veya ekran yardımı kapatıldı; işlem yapmadım.")},
        {"screen help off", [](ComputerToolTest& t) { t.screenEnabled = false; }, one,
         QStringLiteral("Bilgisayar veya ekran yardımı kapatıldı; işlem yapmadım.")},
        {"no synthetic input", [](ComputerToolTest& t) { t.inputAvailable = false; }, one,
         QStringLiteral("Tıklama ve yazma için bu ekranda yapay giriş (XTest eklentisi) gerekiyor. Kullanılabilir "
                        "olduğunda yeniden dene.")},
        // A terminal that is also switched off is refused as a terminal: that check comes first.
        {"terminal and switches off",
         [](ComputerToolTest& t) {
             t.desktop.windows[0].applicationClass = QStringLiteral("kitty");
             t.computerEnabled = false;
         },
         one, QStringLiteral("Terminalde otomatik işlem yapmıyorum.")},
    };
    for (const auto& c : cases) {
        screenEnabled = computerEnabled = inputAvailable = true;
        capturedEditor();
        desktop.activated.clear();
        c.arrange(*this);
        EXPECT_EQ(failureOf(computer.execute(c.actions)), c.refusal) << c.situation;
        EXPECT_TRUE(desktop.activated.isEmpty()) << c.situation;
    }
    EXPECT_TRUE(pointer.events().isEmpty());
    EXPECT_TRUE(keys.events().isEmpty());
}

TEST_F(ComputerToolTest, ClicksMovesTypesPressesAndScrollsInScreenCoordinates) {
    capturedEditor();
    ZiboComputerAction typing = step(QStringLiteral("type"));
    typing.text = QString(2000, QLatin1Char('x'));
    ZiboComputerAction combination = step(QStringLiteral("keypress"));
    combination.keys = QStringList{QStringLiteral("cmd"), QStringLiteral("s")};
    ZiboComputerAction scroll = step(QStringLiteral("scroll"));
    scroll.pixels = 1000;
    ZiboComputerAction moving = step(QStringLiteral("move"));
    moving.x = 0;
    moving.y = 0;
    run(computer.execute({clickAt(640, 400), clickAt(10, 20, QStringLiteral("Right")),
                          clickAt(10, 20, QStringLiteral("right"), QStringLiteral("double_click")), typing, combination,
                          scroll, moving}));
    EXPECT_EQ(desktop.activated, QList<quint32>{kEditorWindow});
    EXPECT_EQ(pointer.events(), (QList<PointerEvent>{
                                    PointerEvent::clicked(QPointF(420, 250), PointerButton::Left, 1),
                                    PointerEvent::clicked(QPointF(105, 60), PointerButton::Left, 1),
                                    PointerEvent::clicked(QPointF(105, 60), PointerButton::Right, 2),
                                    PointerEvent::scrolled(-800),
                                    PointerEvent::moved(QPointF(100, 50)),
                                }));
    EXPECT_EQ(keys.text(), QString(2000, QLatin1Char('x')));
    EXPECT_EQ(keys.events().last(), KeyEvent::pressed(0x73, platform::KeyModifier::Control));
}

TEST_F(ComputerToolTest, PausesAfterActivationAndAfterEveryStep) {
    capturedEditor();
    // Counted from the activation: the look-ups before it run on the thread pool and take real time, over which
    // the fake clock moves on.
    std::optional<std::chrono::milliseconds> activatedAt;
    await(computer.execute({step(QStringLiteral("wait")), step(QStringLiteral("screenshot"))}), [&] {
        if (!activatedAt && !desktop.activated.isEmpty()) activatedAt = clock.uptime();
        clock.advance(std::chrono::milliseconds(10));
    });
    ASSERT_TRUE(activatedAt.has_value());
    const auto spent = clock.uptime() - *activatedAt;
    EXPECT_GE(spent, std::chrono::milliseconds(200 + 150 + 150));
    EXPECT_LT(spent, std::chrono::milliseconds(200 + 150 + 150 + 40));
    EXPECT_TRUE(pointer.events().isEmpty());
}

// A step that cannot be done as given was answered "Yanıtımı tamamlayamadım" ("I couldn't finish my reply"), in
// Turkish, and a list that stopped part way as if nothing had run, so the model did its first steps again. The
// model reads, in English, the step that stopped the list and why, and the steps done before it, which stay done.
TEST_F(ComputerToolTest, AStepThatCannotBeDoneSaysWhyAndWhichStepsWereDone) {
    ZiboComputerAction tooLong = step(QStringLiteral("type"));
    tooLong.text = QString(2001, QLatin1Char('x'));
    ZiboComputerAction noKeys = step(QStringLiteral("keypress"));
    ZiboComputerAction unknownKeys = step(QStringLiteral("keypress"));
    unknownKeys.keys = QStringList{QStringLiteral("cmd"), QStringLiteral("hyper"), QStringLiteral("k")};
    ZiboComputerAction typing = step(QStringLiteral("type"));
    typing.text = QStringLiteral("merhaba");
    const QString outside = QStringLiteral(
        " lies outside the captured image, which is 1280 × 800 pixels: x runs from 0 to 1279 and y from 0 to 799.");
    const struct {
        QList<ZiboComputerAction> actions;
        QString text;
        bool partlyDone;
    } cases[] = {
        {{clickAt(1280, 10)},
         QStringLiteral("Step 1 of 1 (click at (1280, 10)) was not done: the point (1280, 10)") + outside +
             QStringLiteral(" No step was done."),
         false},
        {{clickAt(10, -1), typing},
         QStringLiteral("Step 1 of 2 (click at (10, -1)) was not done: the point (10, -1)") + outside +
             QStringLiteral(" The steps after it were not tried. No step was done."),
         false},
        {{step(QStringLiteral("move"))},
         QStringLiteral("Step 1 of 1 (move) was not done: it gives no x and y. No step was done."),
         false},
        {{tooLong},
         QStringLiteral("Step 1 of 1 (type) was not done: its text is longer than 2000 characters. No step was done."),
         false},
        {{step(QStringLiteral("type"))},
         QStringLiteral("Step 1 of 1 (type) was not done: it gives no text to type. No step was done."),
         false},
        {{noKeys},
         QStringLiteral("Step 1 of 1 (keypress) was not done: it gives no keys to press. No step was done."),
         false},
        {{unknownKeys},
         QStringLiteral("Step 1 of 1 (keypress cmd+hyper+k) was not done: the key combination cmd+hyper+k is not "
                        "supported; reach the same control by clicking it or typing instead. No step was done."),
         false},
        {{clickAt(0, 0), typing, step(QStringLiteral("drag"))},
         QStringLiteral("Step 3 of 3 (drag) was not done: “drag” is not a step this tool takes (it takes click, "
                        "double_click, move, type, keypress, scroll, wait and screenshot). Done before it: click at "
                        "(0, 0); type.") +
             kSeeTheWindow,
         true},
        {{clickAt(640, 400), clickAt(2560, 400), step(QStringLiteral("scroll"))},
         QStringLiteral("Step 2 of 3 (click at (2560, 400)) was not done: the point (2560, 400)") + outside +
             QStringLiteral(" The steps after it were not tried. Done before it: click at (640, 400).") + kSeeTheWindow,
         true},
    };
    capturedEditor();
    for (const auto& c : cases) {
        const ModelText told = modelTextOf(computer.execute(c.actions));
        EXPECT_EQ(told.text, c.text);
        EXPECT_EQ(told.partlyDone, c.partlyDone) << qPrintable(c.text);
    }
    // Only the steps before the one that stopped each list were done.
    EXPECT_EQ(pointer.events(),
              (QList<PointerEvent>{PointerEvent::clicked(QPointF(100, 50), PointerButton::Left, 1),
                                   PointerEvent::clicked(QPointF(420, 250), PointerButton::Left, 1)}));
    EXPECT_EQ(keys.text(), QStringLiteral("merhaba"));
}

TEST_F(ComputerToolTest, StopsBeforeAStepWhenTheFrontOrTheWindowOrTheSwitchesChanged) {
    const struct {
        const char* situation;
        std::function<void(ComputerToolTest&)> meanwhile;
        QString refusal;
        QString english;
    } cases[] = {
        {"another application in front", [](ComputerToolTest& t) { t.desktop.active = 55; }, kFrontChanged,
         QStringLiteral("the app in front changed; stopped.")},
        {"window moved", [](ComputerToolTest& t) { t.desktop.windows[0].bounds->translate(0, 30); }, kFrontChanged,
         QStringLiteral("the app in front changed; stopped.")},
        {"computer help off", [](ComputerToolTest& t) { t.computerEnabled = false; },
         QStringLiteral("Bilgisayar yardımı kapatıldı; işlem durduruldu."),
         QStringLiteral("computer help was turned off; stopped.")},
    };
    for (const auto& c : cases) {
        capturedEditor();
        computerEnabled = true;
        const qsizetype before = pointer.events().size();
        // The first step runs after the 200 ms pause; the change comes during its 150 ms pause.
        bool changed = false;
        QString failure;
        QString told;
        try {
            await(computer.execute({clickAt(10, 10), clickAt(20, 20)}), [&] {
                if (!changed && pointer.events().size() == before + 1) {
                    c.meanwhile(*this);
                    changed = true;
                }
                clock.advance(std::chrono::milliseconds(10));
            });
        } catch (const assistant::PartlyDoneError& error) {
            failure = error.message();
            told = error.english();
        }
        // The user reads the refusal; the model reads what was done before it.
        EXPECT_EQ(failure, c.refusal) << c.situation;
        EXPECT_EQ(told, QStringLiteral("Step 2 of 2 (click at (20, 20)) was not done: ") + c.english +
                            QStringLiteral(" Done before it: click at (10, 10).") + kSeeTheWindow)
            << c.situation;
        EXPECT_EQ(pointer.events().size(), before + 1) << c.situation;
    }
}

TEST_F(ComputerToolTest, NothingIsPostedWhenTheTargetIsNotInFrontAfterActivation) {
    capturedEditor();
    desktop.activationTakes = false;
    desktop.active = 0;
    EXPECT_EQ(failureOf(computer.execute({clickAt(10, 10)})), kFrontChanged);
    EXPECT_TRUE(pointer.events().isEmpty());
}

TEST_F(ComputerToolTest, ACancelledRunStopsInItsPause) {
    capturedEditor();
    core::CancellationToken cancellation;
    cancellation.cancel();
    EXPECT_THROW(run(computer.execute({clickAt(10, 10)}, cancellation)), server::CancelledError);
    EXPECT_TRUE(pointer.events().isEmpty());
}

}  // namespace
}  // namespace tavlo::test
