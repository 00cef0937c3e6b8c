#include "pocket/PocketFilePreview.h"

#include <QGuiApplication>
#include <QScreen>

#include "pocket/FilePreviewWindow.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketStore.h"
#include "ui/WindowFit.h"

namespace tavlo::pocket {

PocketFilePreview::PocketFilePreview(PocketActions& actions, PocketFilePreviewServices services, QObject* parent)
    : QObject(parent), actions_(actions), services_(services) {}

PocketFilePreview::~PocketFilePreview() {
    delete window_;
}

void PocketFilePreview::show(const PocketItem& item) {
    if (item.kind != PocketItem::Kind::File) return;
    const auto path = actions_.store().machine().localPath(item);
    if (!path) return;
    url_ = QUrl::fromLocalFile(*path);
    const quint64 turn = ++shown_;
    services_.previewer.preview(*path, this, [this, turn, item, path = *path](bool shown) {
        if (!shown && turn == shown_) showOwnWindow(item, path);
    });
}

void PocketFilePreview::showOwnWindow(const PocketItem& item, const QString& path) {
    if (!window_) {
        window_ = new views::FilePreviewWindow;
        connect(window_, &views::FilePreviewWindow::openRequested, this, [this] { actions_.activate(windowItem_); });
    }
    windowItem_ = item;
    window_->setFile(path, actions_.icon(item));
    const int side = qRound(views::FilePreviewWindow::kPictureSide * window_->devicePixelRatioF());
    services_.thumbnails.request(path, {side, side}, window_, [window = window_, path](std::optional<QImage> picture) {
        if (picture && window && window->path() == path) window->setPicture(*picture);
    });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        ui::fitOnScreen(*window_, *screen, ui::WindowPlace::centred);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace tavlo::pocket
