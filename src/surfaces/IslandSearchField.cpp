#include "surfaces/IslandSearchField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "core/Localization.h"
#include "surfaces/HoverButton.h"
#include "surfaces/MokuIslandShape.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

constexpr double symbolPoints = 11;

class ClearButton : public HoverButton {
public:
    explicit ClearButton(ui::Appearance& appearance) : HoverButton(appearance) {
        const int side = int(ui::symbolSide(symbolPoints)) + 2;
        setFixedSize(side, side);
        setAccessibleName(core::localized("Aramayı temizle"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::drawSymbol(painter, QStringLiteral("xmark.circle.fill"), QRectF(rect()), ui::colors::secondary(dark()));
    }
};

}  // namespace

IslandSearchField::IslandSearchField(ui::Appearance& appearance, const QString& prompt, QWidget* parent)
    : QWidget(parent), appearance_(appearance), edit_(new QLineEdit), clear_(new ClearButton(appearance)) {
    setFixedHeight(26);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(6);
    auto* glass = new ui::SymbolView(QStringLiteral("magnifyingglass"), ui::symbolSide(symbolPoints),
                                     ui::colors::secondary(appearance_.dark()));
    layout->addWidget(glass);
    edit_->setFrame(false);
    edit_->setPlaceholderText(prompt);
    edit_->setFont(ui::font(12));
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    layout->addWidget(edit_, 1);
    layout->addWidget(clear_);
    clear_->setVisible(false);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(clear_, &QAbstractButton::clicked, edit_, &QLineEdit::clear);
    const auto recolour = [this, glass] {
        glass->setColour(ui::colors::secondary(appearance_.dark()));
        edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                                 .arg(ui::colors::ink(appearance_.dark()).name()));
        update();
    };
    ui::followScheme(*this, appearance_, recolour);
}

QString IslandSearchField::text() const {
    return edit_->text();
}

void IslandSearchField::setText(const QString& text) {
    edit_->setText(text);
}

QAbstractButton* IslandSearchField::clearButton() const {
    return clear_;
}

void IslandSearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ui::paintPlate(painter, QRectF(rect()), -1, ui::colors::ink(appearance_.dark(), 0.08));
}

}  // namespace tavlo::surfaces
