#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "support/LoopbackHttpServer.h"

namespace tavlo::test {

// Plays the maker's "/api/workspace" on a loopback server: one drawer layout
// per account (told apart by the bearer token), with an integer revision that
// each accepted store raises by one. GET answers {"revision"} plus
// {"snapshot"} once the account has a layout; PUT {"revision", "snapshot"}
// is stored when its revision is the current one and answered with the new
// revision, else answered 409. A request without a bearer token gets 401.
class LoopbackWorkspace {
public:
    static inline const QString kPath = QStringLiteral("/api/workspace");

    struct Layout {
        qint64 revision = 0;
        std::optional<QJsonObject> snapshot;
    };
    // Runs while the client waits for its answer; an answer it returns is
    // sent instead of the played one.
    using Interception = std::function<std::optional<Response>(const RecordedRequest&)>;

    explicit LoopbackWorkspace(LoopbackHttpServer& server);

    Layout layout(const QString& token) const { return layouts_.value(token); }
    // A change made by another machine of the account.
    void setLayout(const QString& token, Layout layout) { layouts_.insert(token, std::move(layout)); }
    // Stores `snapshot` as another machine would, at the next revision.
    void storeElsewhere(const QString& token, const QJsonObject& snapshot);

    // Hands the next request of `method` to `interception` before it is played.
    void interceptNext(const QByteArray& method, Interception interception);

    QList<RecordedRequest> requests(const QByteArray& method) const { return server_.requests(method, kPath); }

private:
    Response play(const RecordedRequest& request);
    Response fetch(const QString& token) const;
    Response store(const QString& token, const RecordedRequest& request);

    LoopbackHttpServer& server_;
    QHash<QString, Layout> layouts_;
    QHash<QByteArray, QList<Interception>> interceptions_;
};

}  // namespace tavlo::test
