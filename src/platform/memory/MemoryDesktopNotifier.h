#pragma once

#include <QList>

#include "platform/DesktopNotifier.h"

namespace tavlo::platform {

// Keeps the posts until the test answers them.
class MemoryDesktopNotifier : public DesktopNotifier {
    Q_OBJECT
public:
    struct Post {
        QString title;
        QString body;
        std::function<void(std::optional<uint>)> done;
    };

    using DesktopNotifier::DesktopNotifier;

    void post(const QString& title, const QString& body, std::function<void(std::optional<uint>)> done) override {
        posts.append({title, body, std::move(done)});
    }
    void close(uint id) override { closed.append(id); }

    QList<Post> posts;
    QList<uint> closed;
};

}  // namespace tavlo::platform
