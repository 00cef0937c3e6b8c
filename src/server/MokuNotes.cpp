#include "server/MokuNotes.h"

#include <QPointer>

#include "core/Localization.h"
#include "core/Text.h"
#include "core/Uuid.h"
#include "server/AccountFailure.h"
#include "server/ServerError.h"
#include "server/ServerReplies.h"

namespace tavlo::server {
namespace {

constexpr int kTitleLimit = 120;
constexpr int kContentLimit = 40000;
constexpr int kQuickTitleLength = 70;

QString notePath(const QString& id) {
    return recordPath(QStringLiteral("/api/notes"), id);
}

void validate(const MokuNote& note) {
    if (note.title.trimmed().isEmpty() || core::graphemeCount(note.title) > kTitleLimit ||
        core::graphemeCount(note.content) > kContentLimit) {
        throw AccountFailure(core::localized("Başlık 1–120, not en fazla 40.000 karakter olabilir."));
    }
}

}  // namespace

MokuNotes::ListResponse MokuNotes::ListResponse::fromJson(const QByteArray& bytes) {
    return ListResponse{decodeRecordList<MokuNote>(bytes, QStringLiteral("notes"))};
}

MokuNotes::SaveResponse MokuNotes::SaveResponse::fromJson(const QByteArray& bytes) {
    return SaveResponse{decodeRecord<MokuNote>(bytes, QStringLiteral("note"))};
}

MokuNotes::MokuNotes(ServerRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

MokuNotes& MokuNotes::shared() {
    static MokuNotes* notes = new MokuNotes();
    return *notes;
}

void MokuNotes::setDraft(const MokuNote& draft) {
    if (draft_ == draft) return;
    draft_ = draft;
    emit changed();
}

void MokuNotes::setMeetingDraft(const QString& id, const std::optional<MokuNote>& draft) {
    if (draft) {
        const auto stored = meetingDrafts_.constFind(id);
        if (stored != meetingDrafts_.constEnd() && *stored == *draft) return;
        meetingDrafts_.insert(id, *draft);
    } else if (meetingDrafts_.remove(id) == 0) {
        return;
    }
    emit changed();
}

void MokuNotes::reset() {
    generation_.advance();
    notes_.clear();
    draft_ = MokuNote();
    meetingDrafts_.clear();
    error_.reset();
    busy_ = false;
    emit changed();
}

QCoro::Task<> MokuNotes::refresh() {
    if (busy_) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuNotes> self(this);
    setBusy(true);
    std::optional<ListResponse> listed;
    std::exception_ptr failure;
    try {
        listed = ListResponse::fromJson(co_await request_(QStringLiteral("/api/notes"), QStringLiteral("GET"), {}));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (listed) {
        notes_ = listed->notes;
        error_.reset();
        emit changed();
    } else {
        setError(userReadableText(failure));
    }
    setBusy(false);
}

QCoro::Task<MokuNote> MokuNotes::save(MokuNote note) {
    validate(note);
    const QString path = notePath(note.id);
    const quint64 generation = generation_.current();
    QPointer<MokuNotes> self(this);
    const QByteArray reply = co_await request_(path, QStringLiteral("PUT"), note.body());
    const SaveResponse saved = SaveResponse::fromJson(reply);
    if (!self || !generation_.isCurrent(generation)) throw CancelledError();
    accept(saved.note);
    co_return saved.note;
}

void MokuNotes::accept(const MokuNote& note) {
    notes_.removeIf([&](const MokuNote& listed) { return listed.id == note.id; });
    notes_.prepend(note);
    error_.reset();
    emit changed();
}

QCoro::Task<> MokuNotes::saveDraft() {
    if (busy_) co_return;
    setBusy(true);
    const quint64 generation = generation_.current();
    QPointer<MokuNotes> self(this);
    std::optional<MokuNote> saved;
    std::exception_ptr failure;
    try {
        saved = co_await save(draft_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (saved) {
        setDraft(*saved);
    } else {
        setError(userReadableText(failure));
    }
    setBusy(false);
}

void MokuNotes::saveQuickNote(const QString& text, Completion completion) {
    runQuickNote(text, generation_.current(), std::move(completion));
}

QCoro::Task<> MokuNotes::runQuickNote(QString text, quint64 generation, Completion completion) {
    QPointer<MokuNotes> self(this);
    const MokuNote note(core::newUuidText(), core::graphemePrefix(text, kQuickTitleLength), text);
    std::exception_ptr failure;
    try {
        co_await save(note);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    completion(failure);
}

QCoro::Task<> MokuNotes::deleteNote(MokuNote note) {
    if (busy_) co_return;
    setBusy(true);
    const quint64 generation = generation_.current();
    QPointer<MokuNotes> self(this);
    std::exception_ptr failure;
    try {
        co_await request_(notePath(note.id) + QStringLiteral("?revision=") + QString::number(note.revision),
                          QStringLiteral("DELETE"), {});
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        setError(userReadableText(failure));
        setBusy(false);
        co_return;
    }
    notes_.removeIf([&](const MokuNote& listed) { return listed.id == note.id; });
    if (draft_.id == note.id) draft_ = MokuNote();
    error_.reset();
    meetingDrafts_.remove(note.id);
    busy_ = false;
    emit changed();
}

void MokuNotes::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit changed();
}

void MokuNotes::setError(const std::optional<QString>& error) {
    if (error_ == error) return;
    error_ = error;
    emit changed();
}

}  // namespace tavlo::server
