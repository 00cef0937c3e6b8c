#include "island/MokuShelfActions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUuid>

#include "core/Localization.h"
#include "island/ShelfOutputFolder.h"
#include "platform/BackgroundWork.h"
#include "platform/FileTools.h"
#include "platform/Workspace.h"

namespace tavlo::island::MokuShelfActions {
namespace {

const QString stagingPrefix = QStringLiteral("velnar-zip-");
const char* const archiveName = "Arşiv";

// The name without its extension; a name that is all extension (".hidden")
// is its own base.
QString baseName(const QString& fileName) {
    const QString base = QFileInfo(fileName).completeBaseName();
    return base.isEmpty() ? fileName : base;
}

// `name` inside `folder`, or the first free "base N.ext" from N = 2 on.
QString freeName(const QDir& folder, const QString& name) {
    const QFileInfo info(name);
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString extension = info.completeBaseName().isEmpty() ? QString() : info.suffix();
    QString candidate = name;
    for (int counter = 2;
         QFileInfo(folder.filePath(candidate)).exists() || QFileInfo(folder.filePath(candidate)).isSymLink();
         ++counter) {
        candidate = base + QLatin1Char(' ') + QString::number(counter);
        if (!extension.isEmpty()) candidate += QLatin1Char('.') + extension;
    }
    return folder.filePath(candidate);
}

// Copies a file, or a folder with everything in it; links stay links.
bool copyItem(const QString& source, const QString& target) {
    const QFileInfo info(source);
    if (info.isSymLink()) return QFile::link(info.symLinkTarget(), target);
    if (!info.isDir()) return QFile::copy(source, target);
    if (!QDir().mkdir(target)) return false;
    const QDir folder(source);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!copyItem(entry.filePath(), QDir(target).filePath(entry.fileName()))) return false;
    }
    return true;
}

bool zipOne(platform::FileTools& tools, const QUrl& url, const QString& archive) {
    const QFileInfo source(url.toLocalFile());
    return tools.zip(source.absolutePath(), {source.fileName()}, archive);
}

// Several items are copied into one private staging folder under names that
// cannot collide, archived from there, and the staging folder is removed.
bool zipSeveral(platform::FileTools& tools, const QList<QUrl>& urls, const QString& archive) {
    const QString stagingRoot =
        QDir::temp().filePath(stagingPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkdir(stagingRoot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return false;
    const QDir staging(QDir(stagingRoot).filePath(QString::fromUtf8(archiveName)));
    bool staged = QDir().mkdir(staging.path());
    QStringList entries;
    for (const QUrl& url : urls) {
        if (!staged) break;
        const QString target = freeName(staging, QFileInfo(url.toLocalFile()).fileName());
        staged = copyItem(url.toLocalFile(), target);
        entries.append(QFileInfo(target).fileName());
    }
    const bool archived = staged && tools.zip(staging.path(), entries, archive);
    QDir(stagingRoot).removeRecursively();
    return archived;
}

std::optional<QUrl> writeImage(const QUrl& source, ImageType type, const QUrl& output) {
    QImageReader reader(source.toLocalFile());
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    QImageWriter writer(output.toLocalFile(), type == ImageType::png ? "png" : "jpg");
    if (type == ImageType::jpeg) writer.setQuality(90);
    if (writer.write(image)) return output;
    QFile::remove(output.toLocalFile());
    return std::nullopt;
}

// The first frame is read, saved as PNG, whatever the source's format.
std::optional<QString> readText(platform::FileTools& tools, const QUrl& source) {
    QImageReader reader(source.toLocalFile());
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    QTemporaryDir folder;
    const QString frame = folder.filePath(QStringLiteral("frame.png"));
    if (!folder.isValid() || !image.save(frame, "png")) return std::nullopt;
    const std::optional<QString> text = tools.readText(frame);
    if (!text) return std::nullopt;
    QStringList lines;
    for (const QString& line : text->split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    }
    if (lines.isEmpty()) return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

bool isImage(const QUrl& url) {
    const QFileInfo info(url.toLocalFile());
    if (!url.isLocalFile() || !info.isFile()) return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (type.name().startsWith(QLatin1String("image/"))) return true;
    for (const QString& ancestor : type.allAncestors()) {
        if (ancestor.startsWith(QLatin1String("image/"))) return true;
    }
    return false;
}

bool canReadImage(const QUrl& url) {
    return isImage(url) && QImageReader(url.toLocalFile()).canRead();
}

std::optional<QUrl> destination(const QUrl& source, const QString& name) {
    const QFileInfo container(QFileInfo(source.toLocalFile()).absolutePath());
    if (container.isDir() && container.isWritable())
        return QUrl::fromLocalFile(freeName(QDir(container.absoluteFilePath()), name));
    const std::optional<QString> folder = shelfOutputFolder();
    if (!folder) return std::nullopt;
    return QUrl::fromLocalFile(freeName(QDir(*folder), name));
}

void zip(const QList<QUrl>& urls, platform::FileTools& tools, QObject* context, UrlCompletion completion) {
    if (urls.isEmpty()) {
        completion(std::nullopt);
        return;
    }
    const QString name =
        (urls.size() == 1 ? baseName(QFileInfo(urls.first().toLocalFile()).fileName()) : core::localized(archiveName)) +
        QStringLiteral(".zip");
    const std::optional<QUrl> destined = destination(urls.first(), name);
    if (!destined) {
        completion(std::nullopt);
        return;
    }
    const QUrl archive = *destined;
    platform::runInBackground(
        context,
        [urls, archive, &tools]() -> std::optional<QUrl> {
            const QString path = archive.toLocalFile();
            const bool archived = urls.size() == 1 ? zipOne(tools, urls.first(), path) : zipSeveral(tools, urls, path);
            if (archived) return archive;
            QFile::remove(path);
            return std::nullopt;
        },
        std::move(completion));
}

void convert(const QUrl& source, ImageType type, QObject* context, UrlCompletion completion) {
    const QString name = baseName(QFileInfo(source.toLocalFile()).fileName()) +
                         (type == ImageType::png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    const std::optional<QUrl> destined = destination(source, name);
    if (!destined) {
        completion(std::nullopt);
        return;
    }
    const QUrl output = *destined;
    platform::runInBackground(
        context, [source, type, output] { return writeImage(source, type, output); }, std::move(completion));
}

void recognizeText(const QUrl& image, platform::FileTools& tools, QObject* context, TextCompletion completion) {
    platform::runInBackground(
        context, [image, &tools] { return readText(tools, image); }, std::move(completion));
}

void airDrop(const QList<QUrl>& urls, platform::Workspace& workspace) {
    workspace.reveal(urls);
}

}  // namespace tavlo::island::MokuShelfActions
