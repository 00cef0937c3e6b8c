#include "pocket/FilePreviewWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"

namespace tavlo::pocket::views {

FilePreviewWindow::FilePreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), picture_(new QLabel), name_(new QLabel), details_(new QLabel) {
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFixedSize(kPictureSide, kPictureSide);
    name_->setWordWrap(true);
    name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = name_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    name_->setFont(bold);
    details_->setForegroundRole(QPalette::PlaceholderText);

    auto* open = new QPushButton(core::localized("Aç"));
    auto* close = new QPushButton(core::localized("Kapat"));
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, &FilePreviewWindow::openRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(open);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(name_);
    layout->addWidget(details_);
    layout->addLayout(buttons);
}

void FilePreviewWindow::setFile(const QString& path, const QIcon& icon) {
    path_ = path;
    const QFileInfo info(path);
    setWindowTitle(core::localized("Önizleme") + QStringLiteral(" — ") + info.fileName());
    name_->setText(info.fileName());
    const QString kind = QMimeDatabase().mimeTypeForFile(info).comment();
    details_->setText(kind + QStringLiteral(" · ") + QLocale().formattedDataSize(info.size()));
    picture_->setPixmap(icon.pixmap(kPictureSide / 2));
}

void FilePreviewWindow::setPicture(const QImage& picture) {
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    picture_->setPixmap(pixmap);
}

void FilePreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Space) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavlo::pocket::views
