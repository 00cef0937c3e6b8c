#include "launcher/views/PanelRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "launcher/views/ReadableIcon.h"
#include "ui/SymbolTable.h"

namespace tavlo::launcher::views {

PanelRow::PanelRow(const QString& title, const QIcon& image, const QString& systemImage, bool highlighted,
                   std::function<void()> action, QWidget* parent)
    : HighlightButton(highlighted, 5, parent) {
    setAccessibleName(title);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    const QIcon shown = !image.isNull() ? image : ui::symbolIcon(systemImage);
    if (!shown.isNull()) {
        icon_ = new ReadableIcon(this);
        icon_->setIcon(shown);
        icon_->setFixedSize(18, 18);
        layout->addWidget(icon_, 0, Qt::AlignVCenter);
    }
    // Shown as given, never translated, wrapping instead of truncating.
    title_ = new QLabel(title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title_, 1);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void PanelRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter);
}

}  // namespace tavlo::launcher::views
