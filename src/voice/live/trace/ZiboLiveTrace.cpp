#include "voice/live/trace/ZiboLiveTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>

#include "base/DeploymentConfig.h"
#include "base/PosixFile.h"
#include "core/AtomicFile.h"
#include "core/ProcessTime.h"
#include "core/Text.h"

namespace tavlo::voice::live {
namespace {

constexpr int kArgumentsLimit = 600;
constexpr int kWindowTitleLimit = 120;

// "2025-03-04T05:06:07.089Z"
QString stamp(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool ensurePrivateFolder(const QString& folder) {
    return bool(core::createFolders(folder, core::FilePrivacy::Private));
}

// Writes `bytes` to `path` (appending or replacing), creating it 0600.
void writePrivateFile(const QString& path, const QByteArray& bytes, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, base::kPrivateFileMode);
    if (fd < 0) return;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0) break;
        written += n;
    }
    ::close(fd);
}

QString stringOr(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString();
}

// The fields of an event's line, or nothing when its type writes no line.
std::optional<QJsonObject> eventFields(const QString& type, const QJsonObject& event) {
    if (type == u"session.created" || type == u"session.updated")
        return QJsonObject{{QStringLiteral("model"), stringOr(event.value(u"session").toObject().value(u"model"))}};
    if (type == u"response.done") {
        const QJsonObject response = event.value(u"response").toObject();
        QJsonObject fields{{QStringLiteral("status"), stringOr(response.value(u"status"))}};
        if (response.value(u"status_details").isObject())
            fields.insert(QStringLiteral("details"), response.value(u"status_details"));
        return fields;
    }
    if (type == u"response.function_call_arguments.done")
        return QJsonObject{
            {QStringLiteral("name"), stringOr(event.value(u"name"))},
            {QStringLiteral("arguments"), core::graphemePrefix(stringOr(event.value(u"arguments")), kArgumentsLimit)}};
    if (type == u"response.output_audio_transcript.done" || type == u"response.audio_transcript.done")
        return QJsonObject{{QStringLiteral("zibo"), stringOr(event.value(u"transcript"))}};
    if (type.endsWith(u"input_audio_transcription.completed"))
        return QJsonObject{{QStringLiteral("user"), stringOr(event.value(u"transcript"))}};
    if (type == u"error")
        return QJsonObject{{QStringLiteral("message"), stringOr(event.value(u"error").toObject().value(u"message"))}};
    static const QStringList bare{
        QStringLiteral("input_audio_buffer.speech_started"), QStringLiteral("input_audio_buffer.speech_stopped"),
        QStringLiteral("input_audio_buffer.committed"),      QStringLiteral("response.created"),
        QStringLiteral("response.output_audio.done"),        QStringLiteral("conversation.item.truncated")};
    if (bare.contains(type)) return QJsonObject{};
    return std::nullopt;
}

}  // namespace

ZiboLiveTrace::ZiboLiveTrace(Setup setup)
    : enabled_(setup.enabled), folder_(std::move(setup.folder)), clock_(setup.clock) {
    queue_.setMaxThreadCount(1);
    queue_.setExpiryTimeout(-1);
}

ZiboLiveTrace::~ZiboLiveTrace() {
    queue_.waitForDone();
}

ZiboLiveTrace& ZiboLiveTrace::shared() {
    static ZiboLiveTrace trace(
        Setup{enabledFor(QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier())), defaultFolder(),
              core::processClock()});
    return trace;
}

bool ZiboLiveTrace::enabledFor(const QString& bundleIdentifier) {
    return bundleIdentifier.endsWith(QLatin1String(".local"));
}

QString ZiboLiveTrace::defaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tavlo");
}

void ZiboLiveTrace::note(const QString& kind, QJsonObject fields) {
    if (!enabled_) return;
    fields.insert(QStringLiteral("kind"), kind);
    fields.insert(QStringLiteral("t"), stamp(clock_.now()));
    write(std::move(fields));
}

void ZiboLiveTrace::event(const QString& type, const QJsonObject& event) {
    if (!enabled_) return;
    if (std::optional<QJsonObject> fields = eventFields(type, event)) note(type, std::move(*fields));
}

void ZiboLiveTrace::screenshot(const QString& base64Jpeg, const QString& windowTitle) {
    if (!enabled_) return;
    const auto decoded = QByteArray::fromBase64Encoding(base64Jpeg.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || base64Jpeg.isEmpty()) return;
    const QString name = stamp(clock_.now()).replace(QLatin1Char(':'), QLatin1Char('-')) + QStringLiteral(".jpg");
    const QString shots = folder_ + QStringLiteral("/shots");
    const QString title = core::graphemePrefix(windowTitle, kWindowTitleLimit);
    // The picture's line follows the lines queued before it, so it is noted from the queue.
    queue_.start([this, bytes = *decoded, shots, name, title] {
        if (ensurePrivateFolder(folder_) && ensurePrivateFolder(shots))
            writePrivateFile(shots + QLatin1Char('/') + name, bytes, false);
        note(QStringLiteral("screenshot"), {{QStringLiteral("file"), name}, {QStringLiteral("window"), title}});
    });
}

void ZiboLiveTrace::waitForWrites() {
    // Also waits for the lines that a screenshot queues from the queue itself.
    queue_.waitForDone();
}

void ZiboLiveTrace::write(QJsonObject line) {
    queue_.start([this, line = std::move(line)] {
        const QString time = line.value(u"t").toString();
        const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
        if (!ensurePrivateFolder(folder_)) return;
        writePrivateFile(folder_ + QStringLiteral("/live-") + time.left(10) + QStringLiteral(".jsonl"), bytes, true);
    });
}

}  // namespace tavlo::voice::live
