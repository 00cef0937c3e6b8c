#include "server/MokuMemories.h"

#include <QPointer>
#include <algorithm>

#include "core/Localization.h"
#include "core/Text.h"
#include "server/MokuVoiceError.h"
#include "server/ServerError.h"
#include "server/ServerReplies.h"

namespace tavlo::server {
namespace {

constexpr int kMemoryContentLimit = 1200;

const QString kListPath = QStringLiteral("/api/memories");

QString memoryPath(const QString& id) {
    return recordPath(kListPath, id);
}

// The trimmed text when it is within bounds.
std::optional<QString> acceptableContent(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || core::graphemeCount(trimmed) > kMemoryContentLimit) return std::nullopt;
    return trimmed;
}

// Stamps compare by code point, not by UTF-16 unit, which orders characters
// beyond the basic plane differently.
QList<uint> comparableStamp(const QString& stamp) {
    return stamp.normalized(QString::NormalizationForm_C).toUcs4();
}

// Pinned first, then the newest stamp; equal keys keep their order.
bool comesBefore(const MokuMemory& a, const MokuMemory& b) {
    if (a.pinned != b.pinned) return a.pinned;
    return comparableStamp(a.updatedAt) > comparableStamp(b.updatedAt);
}

}  // namespace

MokuMemories::ListResponse MokuMemories::ListResponse::fromJson(const QByteArray& bytes) {
    return ListResponse{decodeRecordList<MokuMemory>(bytes, QStringLiteral("memories"))};
}

MokuMemories::ItemResponse MokuMemories::ItemResponse::fromJson(const QByteArray& bytes) {
    return ItemResponse{decodeRecord<MokuMemory>(bytes, QStringLiteral("memory"))};
}

MokuMemories::MokuMemories(ServerRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

MokuMemories& MokuMemories::shared() {
    static MokuMemories* memories = new MokuMemories();
    return *memories;
}

void MokuMemories::reset() {
    generation_.advance();
    memories_.clear();
    busy_ = false;
    loaded_ = false;
    error_.reset();
    notice_.reset();
    emit changed();
}

QCoro::Task<> MokuMemories::refresh(bool force) {
    if (busy_ || (loaded_ && !force)) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuMemories> self(this);
    setBusy(true);
    std::optional<ListResponse> listed;
    std::exception_ptr failure;
    try {
        listed = ListResponse::fromJson(co_await request_(kListPath, QStringLiteral("GET"), std::nullopt));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (listed) {
        memories_ = listed->memories;
        loaded_ = true;
        error_.reset();
        emit changed();
    } else {
        setError(userReadableText(failure));
    }
    setBusy(false);
}

QCoro::Task<bool> MokuMemories::add(QString text) {
    const std::optional<QString> content = acceptableContent(text);
    if (!content) {
        setError(core::localized("Hatırlanacak bilgi 1–1.200 karakter olmalı."));
        co_return false;
    }
    const QJsonObject body{{QStringLiteral("content"), *content},
                           {QStringLiteral("kind"), QStringLiteral("explicit")},
                           {QStringLiteral("pinned"), false}};
    co_return co_await send(kListPath, QStringLiteral("POST"), body, core::localized("Zibo bunu hatırlayacak."));
}

QCoro::Task<bool> MokuMemories::update(MokuMemory memory, QString content) {
    const std::optional<QString> trimmed = acceptableContent(content);
    if (!trimmed) {
        setError(core::localized("Hafıza bilgisi 1–1.200 karakter olmalı."));
        co_return false;
    }
    const QJsonObject body{{QStringLiteral("content"), *trimmed}};
    co_return co_await mutate(memory, body, core::localized("Hafıza güncellendi."));
}

QCoro::Task<> MokuMemories::togglePinned(MokuMemory memory) {
    const QString confirmation =
        memory.pinned ? core::localized("Sabitleme kaldırıldı.") : core::localized("Hafıza sabitlendi.");
    const QJsonObject body{{QStringLiteral("pinned"), !memory.pinned}};
    co_await mutate(memory, body, confirmation);
}

QCoro::Task<bool> MokuMemories::mutate(MokuMemory memory, QJsonObject json, QString success) {
    if (busy_) co_return false;
    QString path;
    try {
        path = memoryPath(memory.id);
    } catch (const MokuVoiceError& error) {
        setError(error.userText());
        co_return false;
    }
    co_return co_await send(path, QStringLiteral("PATCH"), json, success);
}

QCoro::Task<bool> MokuMemories::send(QString path, QString method, QJsonObject json, QString success) {
    if (busy_) co_return false;
    const quint64 generation = generation_.current();
    QPointer<MokuMemories> self(this);
    setBusy(true);
    std::optional<ItemResponse> stored;
    std::exception_ptr failure;
    try {
        stored = ItemResponse::fromJson(co_await request_(path, method, json));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return false;
    if (!stored) {
        error_ = userReadableText(failure);
        busy_ = false;
        emit changed();
        co_return false;
    }
    accept(stored->memory);
    notice_ = success;
    busy_ = false;
    emit changed();
    co_return true;
}

QCoro::Task<> MokuMemories::forget(MokuMemory memory) {
    if (busy_) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuMemories> self(this);
    setBusy(true);
    std::exception_ptr failure;
    try {
        co_await request_(memoryPath(memory.id), QStringLiteral("DELETE"), QJsonObject());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        error_ = userReadableText(failure);
    } else {
        memories_.removeIf([&](const MokuMemory& listed) { return listed.id == memory.id; });
        error_.reset();
        notice_ = core::localized("Zibo bu bilgiyi unuttu.");
    }
    busy_ = false;
    emit changed();
}

void MokuMemories::accept(const MokuMemory& memory) {
    memories_.removeIf([&](const MokuMemory& listed) { return listed.id == memory.id; });
    memories_.append(memory);
    std::stable_sort(memories_.begin(), memories_.end(), comesBefore);
    loaded_ = true;
    error_.reset();
}

void MokuMemories::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit changed();
}

void MokuMemories::setError(const std::optional<QString>& error) {
    if (error_ == error) return;
    error_ = error;
    emit changed();
}

}  // namespace tavlo::server
