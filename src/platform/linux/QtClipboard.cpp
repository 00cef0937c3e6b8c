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
    if (onChange_) onChange_();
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

void QtClipboard::setContent(const ClipboardContent& content) {
    writing_ = true;
    if (content.isEmpty()) {
        clipboard_->clear();
    } else {
        auto* data = new QMimeData;
        if (!content.urls.isEmpty()) data->setUrls(content.urls);
        if (content.text) {
            // Some toolkits ask for the explicit UTF-8 type rather than X11's UTF8_STRING.
            data->setData(QStringLiteral("text/plain;charset=utf-8"), content.text->toUtf8());
            data->setText(*content.text);
        }
        clipboard_->setMimeData(data);
    }
    writing_ = false;
}

}  // namespace tavlo::platform
