// The drawers' services of this process, on the Linux backends.
#include "platform/linux/FileThumbnails.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/QtClipboard.h"
#include "platform/linux/SessionBusFilePreviewer.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketFilePreview.h"
#include "pocket/PocketStore.h"
#include "pocket/FilePreviewWindow.h"

namespace tavlo::pocket {

PocketActionServices PocketActionServices::forProcess() {
    static platform::QtClipboard clipboard;
    return {platform::LinuxWorkspace::shared(), clipboard, platform::FileThumbnails::shared()};
}

PocketActions& PocketActions::shared() {
    static PocketActions* actions = new PocketActions(PocketStore::shared(), PocketActionServices::forProcess());
    return *actions;
}

PocketFilePreviewServices PocketFilePreviewServices::forProcess() {
    return {platform::SessionBusFilePreviewer::shared(), platform::FileThumbnails::shared()};
}

PocketFilePreview& PocketFilePreview::shared() {
    static PocketFilePreview* preview =
        new PocketFilePreview(PocketActions::shared(), PocketFilePreviewServices::forProcess());
    return *preview;
}

}  // namespace tavlo::pocket
