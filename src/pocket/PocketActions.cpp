#include "pocket/PocketActions.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QThread>

#include "core/Localization.h"
#include "platform/FilePaths.h"
#include "pocket/PocketClipboard.h"
#include "pocket/PocketStore.h"

namespace tavlo::pocket {
namespace {

// clang-format off
constexpr char kRelinkHint[] = "Dosya bu bilgisayarda bağlı değil veya taşınmış. Öğeye sağ tıklayıp ‘Bu bilgisayarda dosyayı bağla…’ seç.";
// clang-format on

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

PocketActions::PocketActions(PocketStore& store, PocketActionServices services, QObject* parent)
    : QObject(parent), store_(store), services_(services), creationMachine_(store.machine()) {}

// --- opening

void PocketActions::activate(const PocketItem& item) {
    switch (item.kind) {
        case PocketItem::Kind::Text:
            copy(item);
            return;
        case PocketItem::Kind::Url:
            openLink(item);
            return;
        case PocketItem::Kind::File:
            openFile(item);
            return;
    }
}

void PocketActions::openLink(const PocketItem& item) {
    const QUrl url(item.value, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return;
    // Links arrive from the account's sync as well; only web addresses reach the desktop's openers.
    if (!isWebAddress(url)) {
        store_.setError(core::localized("Bu bağlantı açılmadı: yalnızca http ve https adresleri açılabilir."));
        return;
    }
    services_.workspace.openUrlTellingFailure(url, this,
                                              [this] { store_.setError(core::localized("Bağlantı açılamadı.")); });
}

void PocketActions::openFile(const PocketItem& item) {
    const PocketMachine here = store_.machine();
    const auto path = here.localPath(item);
    if (!path || !platform::pathExists(*path)) {
        store_.setError(item.applicationID ? core::localized("Bu uygulama bu bilgisayarda kurulu değil.")
                                           : core::localized(kRelinkHint));
        return;
    }
    // An application's entry is started as the installed entry of its id, never handed to a file opener. An entry
    // elsewhere (a download) that names an installed application is not run itself: its Exec line is anyone's.
    if (const auto id = here.applicationID(*path)) {
        const auto installed = here.applications.findById(*id);
        if (!installed) {
            store_.setError(core::localized("Bu uygulama bu bilgisayarda kurulu değil."));
            return;
        }
        services_.workspace.openApplication(*installed, this, [this](bool opened) {
            if (!opened) store_.setError(core::localized("Dosya açılamadı."));
        });
        return;
    }
    openPath(*path);
}

void PocketActions::openPath(const QString& path) {
    services_.workspace.openUrlTellingFailure(QUrl::fromLocalFile(path), this,
                                              [this] { store_.setError(core::localized("Dosya açılamadı.")); });
}

void PocketActions::showFolder(const QString& folderPath, FolderShowing showing) {
    const QUrl folder = QUrl::fromLocalFile(folderPath);
    const auto told = [this](platform::Workspace::Opening opening) {
        if (opening != platform::Workspace::Opening::Opened) store_.setError(platform::folderNotShownText(opening));
    };
    if (showing == FolderShowing::selected)
        services_.workspace.showFiles({folder}, this, told);
    else
        services_.workspace.open(folder, this, told);
}

// --- copying

void PocketActions::copy(const PocketItem& item) {
    services_.clipboard.setContent(clipboardContent({item}));
}

void PocketActions::copyAll() {
    services_.clipboard.setContent(clipboardContent(store_.items()));
}

// --- icons

QString fileSymbol(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("folder");
    if (isApplicationPath(path, Qt::CaseInsensitive)) return QStringLiteral("app.badge");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (type.name().startsWith(QLatin1String("audio/"))) return QStringLiteral("music.note");
    if (type.genericIconName() == QLatin1String("package-x-generic")) return QStringLiteral("doc.zipper");
    return QStringLiteral("doc");
}

QIcon PocketActions::fileIcon(const QString& path) const {
    if (isApplicationPath(path)) {
        const QIcon application = services_.workspace.applicationIcon(path);
        if (!application.isNull()) return application;
    }
    return services_.workspace.fileIcon(path);
}

QString PocketActions::symbol(const PocketItem& item) const {
    switch (item.kind) {
        case PocketItem::Kind::Text:
            return QStringLiteral("text.alignleft");
        case PocketItem::Kind::Url:
            return QStringLiteral("link");
        case PocketItem::Kind::File:
            break;
    }
    const auto path = (QThread::currentThread() == thread() ? store_.machine() : creationMachine_).localPath(item);
    return path ? fileSymbol(*path) : QStringLiteral("doc");
}

QIcon PocketActions::icon(const PocketItem& item) {
    using Symbol = platform::Workspace::Symbol;
    if (item.kind == PocketItem::Kind::Url) return services_.workspace.symbolIcon(Symbol::Link);
    if (item.kind == PocketItem::Kind::Text) return services_.workspace.symbolIcon(Symbol::TextLines);
    // The preferences behind the machine's identifier and the cache belong to the main thread.
    const bool onMainThread = QThread::currentThread() == thread();
    const auto path = (onMainThread ? store_.machine() : creationMachine_).localPath(item);
    if (!path) return services_.workspace.symbolIcon(Symbol::Document);

    if (!onMainThread) return fileIcon(*path);
    const QFileInfo info(*path);
    if (!info.exists() || info.isDir() || isApplicationPath(*path) || info.suffix().toLower() == QLatin1String("app")) {
        return fileIcon(*path);
    }
    const QString key = PocketPreviewCache::key(*path, info.lastModified(), info.size());
    // A cached preview wins; the desktop is asked for an icon once per file version.
    if (const QIcon* preview = previews_.preview(key)) return *preview;
    const QIcon* known = previews_.desktopIcon(key);
    const QIcon icon = known ? *known : fileIcon(*path);
    if (!known) previews_.storeDesktopIcon(key, icon);
    if (previews_.request(key)) {
        services_.thumbnails.request(*path, kThumbnailPixels, this, [this, key, icon](std::optional<QImage> thumbnail) {
            previews_.store(key, thumbnail ? QIcon(QPixmap::fromImage(*thumbnail)) : icon);
            emit filePreviewsChanged();
        });
    }
    return icon;
}

}  // namespace tavlo::pocket
