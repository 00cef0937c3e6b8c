#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace tavlo::platform {
class FileTools;
class Workspace;
}  // namespace tavlo::platform

namespace tavlo::island {

// The file actions the shelf offers on its items. Each action writes a new
// file next to its source (or in the shelf's private output folder when that
// folder is read-only, see shelfOutputFolder()) and never changes the source.
// The slow work runs on the thread pool; every completion runs on the main
// thread, and not at all once `context` is gone. Empty results mean the
// action failed. `tools` must outlive the work it is handed.
namespace MokuShelfActions {

enum class ImageType { png, jpeg };

using UrlCompletion = std::function<void(std::optional<QUrl>)>;
using TextCompletion = std::function<void(std::optional<QString>)>;

// Whether the file's content is an image.
bool isImage(const QUrl& url);
// Whether a tile offers converting the file and copying its text: an image
// whose format an installed image reader handles (a TIFF needs Qt's image
// format plugins, a GIMP picture has no reader at all).
bool canReadImage(const QUrl& url);

// Where a file named `name` made from `source` goes: a name that is free,
// "Report.zip", then "Report 2.zip", "Report 3.zip"... The folder is made when
// missing; the file is not. Nothing when no folder may take it.
std::optional<QUrl> destination(const QUrl& source, const QString& name);

// One item is archived with itself at the archive's root, named after it
// without its extension (".hidden" keeps its whole name); several are
// archived together in "Arşiv.zip" with each item at the root.
void zip(const QList<QUrl>& urls, platform::FileTools& tools, QObject* context, UrlCompletion completion);

// The source's first image as a PNG, or as a JPEG at quality 0.9.
void convert(const QUrl& source, ImageType type, QObject* context, UrlCompletion completion);

// The text read from the image's first frame, one line per line of text.
void recognizeText(const QUrl& image, platform::FileTools& tools, QObject* context, TextCompletion completion);

// Linux desktops have no send-to-a-nearby-device service: the files are
// shown in the file manager, from where the user can send them on.
void airDrop(const QList<QUrl>& urls, platform::Workspace& workspace);

}  // namespace MokuShelfActions
}  // namespace tavlo::island
