#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include "assistant/AssistantError.h"
#include "assistant/tools/ComputerTool.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/Clock.h"
#include "platform/memory/MemoryActiveWindowWatch.h"
#include "platform/memory/MemoryDesktopWindows.h"
#include "platform/memory/MemorySyntheticKeyboard.h"
#include "platform/memory/MemorySyntheticPointer.h"
#include "platform/memory/MemoryWindowCapture.h"
#include "server/ServerError.h"
#include "support/AwaitTask.h"

namespace tavlo::test {

constexpr qint64 kOwnPid = 100;
constexpr qint64 kEditorPid = 200;
constexpr quint32 kEditorWindow = 21;

// The desktop tools over in-memory windows, pictures and input on a fake
// clock; two screens side by side, the first the main one.
class DesktopToolsTest : public ::testing::Test {
public:
    DesktopToolsTest() { clock.setUptime(std::chrono::hours(2)); }

    static platform::DesktopWindow window(quint32 id, qint64 pid, QRect bounds, QString title = {},
                                          QString application = QStringLiteral("Editor")) {
        platform::DesktopWindow window;
        window.id = id;
        window.pid = pid;
        window.bounds = bounds;
        window.title = std::move(title);
        window.applicationClass = std::move(application);
        return window;
    }

    // The editor's window at (100, 50), 640 × 400, in front and active, with a picture.
    void showEditor(QSize picture = QSize(1280, 800)) {
        desktop.windows = {window(kEditorWindow, kEditorPid, QRect(100, 50, 640, 400), QStringLiteral("notes.txt"))};
        desktop.active = kEditorWindow;
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        capture.setImage(kEditorWindow, image);
        target.setTargetPID(kEditorPid);
    }

    // Runs the task, moving the fake clock on while it waits.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return await(std::move(task), [this] { clock.advance(std::chrono::milliseconds(10)); });
    }

    // The text of the failure `task` ends with; empty when it succeeds.
    template <typename T>
    QString failureOf(QCoro::Task<T> task) {
        try {
            run(std::move(task));
        } catch (const assistant::AssistantError& error) {
            return error.message();
        } catch (const server::ServerError& error) {
            return error.userText();
        }
        return {};
    }

    core::FakeClock clock;
    platform::MemoryDesktopWindows desktop;
    platform::MemoryWindowCapture capture;
    platform::MemorySyntheticPointer pointer;
    platform::MemorySyntheticKeyboard keys;
    assistant::tools::ZiboKeyboard keyboard{keys, [](std::chrono::milliseconds) {}};
    bool reduceMotion = false;
    int cameOn = 0;
    assistant::tools::ZiboScreenAura glow{{clock, clock, desktop,
                                           [] {
                                               return QList<QRect>{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
                                           },
                                           [this] { return reduceMotion; }, [this] { ++cameOn; }}};
    bool screenEnabled = true;
    bool computerEnabled = true;
    bool inputAvailable = true;
    platform::MemoryActiveWindowWatch activeWindows;
    assistant::tools::TargetWindow target{
        {desktop, activeWindows, capture, glow, kOwnPid, [this] { return screenEnabled; }}};
    assistant::tools::ComputerTool computer{{desktop, pointer, keyboard, target, clock,
                                             [this] { return computerEnabled; }, [this] { return screenEnabled; },
                                             [this] { return inputAvailable; }}};
};

}  // namespace tavlo::test
