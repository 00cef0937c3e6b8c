#include "surfaces/SurfaceText.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/Appearance.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

QLabel* textLabel(const QString& text, double points, QFont::Weight weight, ui::Appearance& appearance,
                  SchemeColour colour, QWidget* parent) {
    QLabel* label = ui::textLabel(text, points, weight, colour(appearance.dark()), parent);
    ui::followSchemeText(*label, appearance,
                         [&appearance, colour = std::move(colour)] { return colour(appearance.dark()); });
    return label;
}

QPushButton* plainButton(const QString& title, double points, QFont::Weight weight, const QColor& colour,
                         QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(ui::font(points, weight));
    setPlainButtonColour(*button, colour);
    return button;
}

void setPlainButtonColour(QPushButton& button, const QColor& colour) {
    button.setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; background: transparent; }")
                             .arg(colour.name(QColor::HexArgb)));
}

QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void clearLater(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) clearLater(inner);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QScrollArea* quietScrollArea(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

}  // namespace tavlo::surfaces
