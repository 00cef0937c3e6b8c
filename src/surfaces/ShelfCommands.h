#pragma once

#include <QObject>
#include <QUrl>

#include "island/MokuShelf.h"
#include "island/MokuShelfActions.h"

namespace tavlo::platform {
class Clipboard;
class FileTools;
class Workspace;
}  // namespace tavlo::platform

namespace tavlo::surfaces {

class IslandControls;

// What the shelf tab's buttons, tiles and menus do, and what the island's
// toast tells the user about it. The file work runs in the shelf actions;
// their results come back on the main thread, and none once this is gone.
class ShelfCommands : public QObject {
    Q_OBJECT
public:
    // `tools` outlives this and the work it starts.
    ShelfCommands(island::MokuShelf& shelf, IslandControls& island, platform::Workspace& workspace,
                  platform::Clipboard& clipboard, platform::FileTools& tools, QObject* parent = nullptr);

    island::MokuShelf& shelf() const { return shelf_; }
    platform::Workspace& workspace() const { return workspace_; }

    // The whole shelf, in shelf order.
    void shareAll();
    void zipAll();
    void saveAllToPocket();
    void clear();

    // One file.
    void open(const island::MokuShelfItem& item);
    void reveal(const island::MokuShelfItem& item);
    void share(const island::MokuShelfItem& item);
    void zip(const island::MokuShelfItem& item);
    void convert(const island::MokuShelfItem& item, island::MokuShelfActions::ImageType type);
    void recognizeText(const island::MokuShelfItem& item);
    void saveToPocket(const island::MokuShelfItem& item);
    void remove(const island::MokuShelfItem& item);

    // Conversion and text recognition are offered only for images that an
    // installed image reader can read.
    static bool offersImageActions(const QUrl& url);

private:
    void zipUrls(const QList<QUrl>& urls);
    // A new file at the front of the shelf and its name with " hazır", else `failure`.
    void addResult(const std::optional<QUrl>& url, const QString& failure);
    QList<QUrl> allUrls() const;

    island::MokuShelf& shelf_;
    IslandControls& island_;
    platform::Workspace& workspace_;
    platform::Clipboard& clipboard_;
    platform::FileTools& tools_;
};

}  // namespace tavlo::surfaces
