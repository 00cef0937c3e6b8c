#pragma once

#include <QRect>
#include <chrono>
#include <mutex>

#include "assistant/tools/WindowReader.h"
#include "platform/memory/MemoryAccessibility.h"

namespace tavlo::test {

// An application's accessibility tree built by hand, and a reader over it
// whose pauses are recorded instead of waited.
struct ReaderFixture {
    static constexpr qint64 kPid = 42;
    static constexpr quint32 kWindow = 0x600001;
    using Role = platform::AccessibleRole;

    platform::MemoryAccessibility accessibility;
    std::mutex pauseMutex;
    QList<std::chrono::milliseconds> pauses;
    assistant::tools::WindowReader reader{accessibility, [this](std::chrono::milliseconds pause) {
                                              const std::lock_guard lock(pauseMutex);
                                              pauses.append(pause);
                                          }};

    static platform::AccessibleInfo info(Role role, const QString& name = {},
                                         std::optional<QRect> frame = QRect(10, 10, 100, 20)) {
        platform::AccessibleInfo info;
        info.role = role;
        info.name = name;
        info.frame = frame;
        return info;
    }
    // The front window "/w", 800 x 600 at the origin.
    void window(Role role = Role::Window) {
        accessibility.add(kPid, QString(), QStringLiteral("/w"),
                          info(role, QStringLiteral("Fixture"), QRect(0, 0, 800, 600)));
    }
    platform::MemoryAccessibility::Node& add(const QString& parent, const QString& path,
                                             platform::AccessibleInfo info) {
        return accessibility.add(kPid, parent, path, std::move(info));
    }
    // `count` buttons "Button <n>" directly in the window, paths "/b<n>".
    void buttons(int count, int from = 0) {
        for (int i = from; i < from + count; ++i) {
            add(QStringLiteral("/w"), QStringLiteral("/b%1").arg(i),
                info(Role::Button, QStringLiteral("Button %1").arg(i)));
        }
    }
    QString read(int limit = 300) { return reader.read(kPid, kWindow, QStringLiteral("Fixture"), limit); }
    // The list's lines without the header.
    QStringList lines(const QString& text) {
        QStringList all = text.split(QLatin1Char('\n'));
        all.removeFirst();
        return all;
    }
};

}  // namespace tavlo::test
