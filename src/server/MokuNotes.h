#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "core/Cancellation.h"
#include "server/MokuNote.h"
#include "server/MokuWorkspaceAPI.h"

namespace tavlo::server {

// The application's copy of the signed-in account's notes. Main thread only.
// A reset (on every change of account) drops the replies of requests still under way.
class MokuNotes : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tavlo::server::MokuNote> notes READ notes NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)

public:
    struct ListResponse {
        QList<MokuNote> notes;
        static ListResponse fromJson(const QByteArray& bytes);
    };
    struct SaveResponse {
        MokuNote note;
        static SaveResponse fromJson(const QByteArray& bytes);
    };

    // Completion of a quick note: null on success.
    using Completion = std::function<void(std::exception_ptr failure)>;

    explicit MokuNotes(ServerRequest request = workspaceRequest(), QObject* parent = nullptr);

    static MokuNotes& shared();

    const QList<MokuNote>& notes() const { return notes_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    const MokuNote& draft() const { return draft_; }
    void setDraft(const MokuNote& draft);
    // Unsaved edits of meeting notes, by note id; the meeting note editor keeps them.
    const QHash<QString, MokuNote>& meetingDrafts() const { return meetingDrafts_; }
    void setMeetingDraft(const QString& id, const std::optional<MokuNote>& draft);

    void reset();
    QCoro::Task<> refresh();
    // Creates or updates one note; returns the server's copy. Throws AccountFailure
    // for a title or content out of bounds, the request's error, or CancelledError
    // when the account changed meanwhile.
    QCoro::Task<MokuNote> save(MokuNote note);
    void accept(const MokuNote& note);
    QCoro::Task<> saveDraft();
    // Returns at once; `completion` is not called when the account changes meanwhile.
    void saveQuickNote(const QString& text, Completion completion);
    QCoro::Task<> deleteNote(MokuNote note);

signals:
    void changed();

private:
    QCoro::Task<> runQuickNote(QString text, quint64 generation, Completion completion);
    void setBusy(bool busy);
    void setError(const std::optional<QString>& error);

    ServerRequest request_;
    QList<MokuNote> notes_;
    bool busy_ = false;
    std::optional<QString> error_;
    MokuNote draft_;
    QHash<QString, MokuNote> meetingDrafts_;
    core::Generation generation_;
};

}  // namespace tavlo::server
