#include "core/JsonFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>

namespace tavlo::core {

JsonFileRead readJsonFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return {JsonFileRead::State::Missing, {}, {}, {}};
    const auto unreadable = [](QString error, JsonFileRead::Obstacle obstacle) {
        return JsonFileRead{JsonFileRead::State::Unreadable, {}, std::move(error), {}, obstacle};
    };
    if (info.isDir()) return unreadable(QStringLiteral("%1 is a folder").arg(path), JsonFileRead::Obstacle::Folder);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(
            QStringLiteral("cannot open %1: %2").arg(path, file.errorString()),
            info.isReadable() ? JsonFileRead::Obstacle::ReadFailed : JsonFileRead::Obstacle::NotPermitted);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()),
                          JsonFileRead::Obstacle::ReadFailed);

    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {JsonFileRead::State::Damaged,
                {},
                QStringLiteral("%1 is not valid JSON (offset %2: %3)")
                    .arg(path)
                    .arg(parseError.offset)
                    .arg(parseError.errorString()),
                bytes};
    return {JsonFileRead::State::Loaded, std::move(document), {}, {}};
}

PreservingJsonFile::PreservingJsonFile(QString path, FilePrivacy privacy)
    : m_path(std::move(path)), m_privacy(privacy) {}

JsonFileRead PreservingJsonFile::load() {
    removeStaleTemporaries(m_path);
    JsonFileRead read = readJsonFile(m_path);
    const bool mustPreserve =
        read.state == JsonFileRead::State::Damaged || read.state == JsonFileRead::State::Unreadable;
    m_preservedReason = mustPreserve ? read.error : QString();
    return read;
}

void PreservingJsonFile::markDamaged(const QString& reason) {
    m_preservedReason = reason.isEmpty() ? QStringLiteral("%1 could not be decoded").arg(m_path) : reason;
}

FileResult PreservingJsonFile::moveDamagedAside(const QString& backupPath) {
    const FileResult moved = moveAside(m_path, backupPath);
    if (moved) m_preservedReason.clear();
    return moved;
}

void PreservingJsonFile::acceptOverwrite() {
    m_preservedReason.clear();
}

FileResult PreservingJsonFile::write(const QJsonDocument& document, QJsonDocument::JsonFormat format) {
    if (isPreserving())
        return FileResult::failure(
            QStringLiteral("refusing to overwrite %1, which is kept because: %2").arg(m_path, m_preservedReason));
    return writeFileAtomically(m_path, document.toJson(format), m_privacy);
}

}  // namespace tavlo::core
