#pragma once

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "PocketFixture.h"
#include "core/Dates.h"
#include "pocket/PocketCoding.h"
#include "pocket/ZiboWorkspaceSyncAPI.h"
#include "support/AwaitTask.h"
#include "support/LoopbackWorkspace.h"

namespace tavlo::pocket {

inline test::Response answerWith(int status, const QByteArray& body = {}) {
    test::Response response;
    response.status = status;
    response.body = body;
    return response;
}

// Counts the answers (or failures) a transport has handed back. Takes its
// arguments by value, as the store may drop the transport while it waits.
inline QCoro::Task<QByteArray> countedCall(PocketSyncTransport inner, std::shared_ptr<int> answers,
                                           std::optional<QByteArray> body) {
    try {
        QByteArray reply = co_await inner(std::move(body));
        ++*answers;
        co_return reply;
    } catch (...) {
        ++*answers;
        throw;
    }
}

// A drawer store synced with the workspace that a loopback server plays, over
// the real transport, timed on the fixture's fake clock.
class PocketSyncFixture : public PocketFixture {
protected:
    static inline const QString kToken = QStringLiteral("tok-ali");

    QString origin() const { return server.origin().toString(); }
    QString account(const QString& email = QStringLiteral("ali@example.com")) const { return origin() + u'|' + email; }
    // The real transport, counting what it hands back in `answers`.
    PocketSyncTransport transport(const QString& token = kToken) {
        PocketSyncTransport real = ZiboWorkspaceSyncAPI::transport(origin(), token, clock);
        return [real, answers = answers](std::optional<QByteArray> body) {
            return countedCall(real, answers, std::move(body));
        };
    }
    // Waits until the transports have handed back `count` answers in all; the
    // store has taken each of them in by then.
    bool answered(int count) {
        return QTest::qWaitFor([&] { return *answers >= count; }, 5000);
    }

    static QString keyOf(const QString& account) {
        return QString::fromLatin1(QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    QString accountFile(const QString& dataDir, const QString& account) const {
        return dataDir + QStringLiteral("/workspaces/") + keyOf(account) + QStringLiteral(".json");
    }
    QString accountFile() const { return accountFile(environment.dataDir(), account()); }
    QString markerPath() const { return storagePath + QStringLiteral(".account-owner"); }

    static QJsonObject readObject(const QString& path) { return QJsonDocument::fromJson(read(path)).object(); }

    // The conflict backups beside an account file, by name; or, of kind "removed", the backups of the items
    // another machine's layout left out.
    static QStringList backups(const QString& accountFile, const QString& kind = QStringLiteral("conflict")) {
        const QFileInfo file(accountFile);
        QStringList found;
        QDirIterator entries(file.absolutePath(), {file.fileName() + u'.' + kind + QStringLiteral("-*.json")});
        while (entries.hasNext()) found << entries.next();
        return found;
    }

    // Starts the debounced pass the store has scheduled and waits for its end.
    static bool passEnds(PocketStore& store) {
        return QTest::qWaitFor([&] { return !store.syncing(); }, 5000);
    }
    bool runPass(PocketStore& store) {
        clock.advance(PocketStore::kSyncDebounce);
        return passEnds(store);
    }

    // A snapshot object as another machine uploads it: the given texts in the inbox.
    QJsonObject layoutOf(const QStringList& texts, const QJsonArray& drawers = {}) const {
        PocketSnapshot snapshot;
        snapshot.drawers = {PocketDrawer::inbox()};
        for (const QJsonValue& drawer : drawers) {
            snapshot.drawers.append({drawer[u"id"].toString(), drawer[u"name"].toString()});
        }
        for (const QString& text : texts) {
            snapshot.items.append(PocketItem::made(PocketItem::Kind::Text, text, clock.now()));
        }
        snapshot.importedShortcutIDs = QList<QUuid>();
        snapshot.importedFolderNames = QStringList();
        snapshot.selectedFolder = kInboxDrawerID;
        snapshot.selectedSurface = QStringLiteral("pocket");
        return QJsonDocument::fromJson(snapshotBytes(snapshot)).object();
    }
    static QStringList texts(const QList<PocketItem>& items) {
        QStringList list;
        for (const PocketItem& item : items) list << item.value;
        return list;
    }
    static QStringList texts(const QJsonObject& snapshot) {
        QStringList list;
        for (const QJsonValue& item : snapshot.value(u"items").toArray()) list << item[u"value"].toString();
        return list;
    }

    std::shared_ptr<int> answers = std::make_shared<int>(0);
    test::LoopbackHttpServer server;
    test::LoopbackWorkspace workspace{server};
};

}  // namespace tavlo::pocket
