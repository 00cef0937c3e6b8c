#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "core/Cancellation.h"
#include "server/MokuMemory.h"
#include "server/MokuWorkspaceAPI.h"

namespace tavlo::server {

// The application's copy of what the assistant remembers about the signed-in
// user. Main thread only; one server operation at a time, and a reset (on every
// change of account) drops the replies of requests still under way.
class MokuMemories : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tavlo::server::MokuMemory> memories READ memories NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)

public:
    struct ListResponse {
        QList<MokuMemory> memories;
        static ListResponse fromJson(const QByteArray& bytes);
    };
    struct ItemResponse {
        MokuMemory memory;
        static ItemResponse fromJson(const QByteArray& bytes);
    };

    explicit MokuMemories(ServerRequest request = workspaceRequest(), QObject* parent = nullptr);

    static MokuMemories& shared();

    const QList<MokuMemory>& memories() const { return memories_; }
    bool busy() const { return busy_; }
    bool loaded() const { return loaded_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    const std::optional<QString>& notice() const { return notice_; }
    QString noticeText() const { return notice_.value_or(QString()); }

    void reset();
    QCoro::Task<> refresh(bool force);
    // True when the server stored it.
    QCoro::Task<bool> add(QString text);
    QCoro::Task<bool> update(MokuMemory memory, QString content);
    QCoro::Task<> togglePinned(MokuMemory memory);
    QCoro::Task<> forget(MokuMemory memory);

signals:
    void changed();

private:
    // Sends one change and takes the server's copy; false when it did not happen.
    QCoro::Task<bool> send(QString path, QString method, QJsonObject json, QString success);
    QCoro::Task<bool> mutate(MokuMemory memory, QJsonObject json, QString success);
    void accept(const MokuMemory& memory);
    void setBusy(bool busy);
    void setError(const std::optional<QString>& error);

    ServerRequest request_;
    QList<MokuMemory> memories_;
    bool busy_ = false;
    bool loaded_ = false;
    std::optional<QString> error_;
    std::optional<QString> notice_;
    core::Generation generation_;
};

}  // namespace tavlo::server
