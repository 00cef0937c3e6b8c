#include "platform/linux/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavlo::platform {

QtClipboard::QtClipboard(QObject* parent) : QObject(parent), clipboard_(QGuiApplication::clipboard()) {
    connect(clipboard_, &QClipboard::dataChanged, this, &QtClipboard::noteChange);
}

void QtClipboard::noteChange() {
    // Our own write reports its change while setText runs.
    if (writing_) return;
    ++changeCount_;
}

QStringList QtClipboard::formats() const {
    const QMimeData* data = clipboard_->mimeData();
    return data ? data->formats() : QStringList();
}

std::optional<QString> QtClipboard::text() const {
    const QMimeData* data = clipboard_->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text();
}

void QtClipboard::setText(const QString& text) {
    writing_ = true;
    clipboard_->setText(text);
    writing_ = false;
}

}  // namespace tavlo::platform
