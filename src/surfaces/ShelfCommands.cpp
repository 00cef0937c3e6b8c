#include "surfaces/ShelfCommands.h"

#include "core/Localization.h"
#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "surfaces/IslandControls.h"

namespace tavlo::surfaces {

namespace actions = island::MokuShelfActions;

ShelfCommands::ShelfCommands(island::MokuShelf& shelf, IslandControls& island, platform::Workspace& workspace,
                             platform::Clipboard& clipboard, platform::FileTools& tools, QObject* parent)
    : QObject(parent), shelf_(shelf), island_(island), workspace_(workspace), clipboard_(clipboard), tools_(tools) {}

QList<QUrl> ShelfCommands::allUrls() const {
    QList<QUrl> urls;
    for (const island::MokuShelfItem& item : shelf_.items()) urls << item.url;
    return urls;
}

bool ShelfCommands::offersImageActions(const QUrl& url) {
    return actions::canReadImage(url);
}

void ShelfCommands::shareAll() {
    actions::airDrop(allUrls(), workspace_);
}

void ShelfCommands::zipAll() {
    zipUrls(allUrls());
}

void ShelfCommands::saveAllToPocket() {
    const int saved = shelf_.saveToPocket(shelf_.items());
    island_.showToast(saved >= 1 ? core::localized("%1 öğe Çekmece’ye kaydedildi").arg(saved)
                                 : core::localized("Zaten Çekmece’de"));
}

void ShelfCommands::clear() {
    shelf_.clear();
}

void ShelfCommands::open(const island::MokuShelfItem& item) {
    workspace_.openUrlTellingFailure(item.url, this,
                                     [this] { island_.showToast(core::localized("Dosya açılamadı.")); });
}

void ShelfCommands::reveal(const island::MokuShelfItem& item) {
    workspace_.showFiles({item.url}, this, [this](platform::Workspace::Opening opening) {
        if (opening != platform::Workspace::Opening::Opened) island_.showToast(platform::folderNotShownText(opening));
    });
}

void ShelfCommands::share(const island::MokuShelfItem& item) {
    actions::airDrop({item.url}, workspace_);
}

void ShelfCommands::zip(const island::MokuShelfItem& item) {
    zipUrls({item.url});
}

void ShelfCommands::zipUrls(const QList<QUrl>& urls) {
    actions::zip(urls, tools_, this,
                 [this](std::optional<QUrl> archive) { addResult(archive, core::localized("Zip oluşturulamadı")); });
}

void ShelfCommands::convert(const island::MokuShelfItem& item, actions::ImageType type) {
    actions::convert(item.url, type, this, [this](std::optional<QUrl> image) {
        addResult(image, core::localized("Görsel dönüştürülemedi"));
    });
}

void ShelfCommands::addResult(const std::optional<QUrl>& url, const QString& failure) {
    if (!url) return island_.showToast(failure);
    shelf_.add({*url});
    island_.showToast(core::localized("%1 hazır").arg(url->fileName()));
}

void ShelfCommands::recognizeText(const island::MokuShelfItem& item) {
    actions::recognizeText(item.url, tools_, this, [this](std::optional<QString> text) {
        if (!text) return island_.showToast(core::localized("Görselde metin bulunamadı"));
        clipboard_.setText(*text);
        island_.showToast(core::localized("Metin kopyalandı"));
    });
}

void ShelfCommands::saveToPocket(const island::MokuShelfItem& item) {
    const int saved = shelf_.saveToPocket({item});
    island_.showToast(saved >= 1 ? core::localized("Çekmece’ye kaydedildi") : core::localized("Zaten Çekmece’de"));
}

void ShelfCommands::remove(const island::MokuShelfItem& item) {
    shelf_.remove(item);
}

}  // namespace tavlo::surfaces
