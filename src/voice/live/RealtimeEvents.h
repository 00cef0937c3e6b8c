#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// The client events of the realtime protocol, built exactly as the service
// reads them. Every event is one compact JSON object in one text message.
namespace tavlo::voice::live::events {

// Appended to the instructions the maker's server configured.
extern const QString kSpokenReplyRules;
inline constexpr const char* kTranscriptionModel = "gpt-transcribe";

// "<origin>/v1/realtime?model=<model>", the model fully percent-encoded. The
// origin must be wss, or ws on this machine; otherwise nothing.
std::optional<QUrl> realtimeAddress(const QUrl& origin, const QString& model);

// The configuration sent right after the socket opens.
QJsonObject sessionConfiguration(const std::optional<QString>& transcriptionLanguage);
// The app's own tool, added before the server's tools.
QJsonObject beginDictationTool();
QJsonObject toolsUpdate(const QJsonArray& serverTools);
QJsonObject instructionsUpdate(const QString& serverInstructions);
QJsonObject transcriptionUpdate(const QString& language);
// Tells the model that screen watching is off, and why.
QJsonObject screenOffNote(const QString& reason);
QJsonObject contextItem(const QString& id, const QString& guidance);
QJsonObject itemDelete(const QString& id);
// A user message of a caption and a picture ("data:<mime>;base64,<data>").
QJsonObject pictureItem(const QString& id, const QString& caption, const QString& mimeType, const QString& base64);
// `prefix` and the first 24 upper-case hexadecimal digits of a fresh UUID.
QString newItemID(const QString& prefix);
QJsonObject responseCreate();
QJsonObject responseCancel();
QJsonObject functionCallOutput(const QString& callID, const QString& output);
QJsonObject audioAppend(const QByteArray& pcm16);
QJsonObject truncate(const QString& itemID, qint64 audioEndMs);

QByteArray serialize(const QJsonObject& event);

}  // namespace tavlo::voice::live::events
