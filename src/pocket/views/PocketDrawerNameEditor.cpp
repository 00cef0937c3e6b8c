#include "pocket/views/PocketDrawerNameEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "ui/Plates.h"
#include "ui/Typography.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/ZiboTextField.h"

namespace tavlo::pocket::views {

using ui::kit::PrimaryButton;

PocketDrawerNameEditor::PocketDrawerNameEditor(const QString& title, const QString& name, std::function<void()> save,
                                               std::function<void()> cancel, QWidget* parent)
    : QWidget(parent), save_(std::move(save)), cancel_(std::move(cancel)) {
    setObjectName(QStringLiteral("PocketDrawerNameEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("editorTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(ui::font(13, QFont::DemiBold));
    column->addWidget(title_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    field_ = new ui::kit::ZiboTextField;
    field_->setObjectName(QStringLiteral("nameField"));
    field_->setPlaceholderText(core::localized("Klasör adı"));
    field_->setAccessibleName(core::localized("Klasör adı"));
    field_->setText(name);
    connect(field_, &QLineEdit::textChanged, this, &PocketDrawerNameEditor::nameEdited);
    row->addWidget(field_, 1);
    auto* cancelButton = new QPushButton(core::localized("Vazgeç"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel_(); });
    auto* saveButton = new PrimaryButton(core::localized("Kaydet"), PrimaryButton::Look::settings);
    // One pair of buttons of one height: the kit's rounded button as tall as the pill beside it.
    ui::kit::adoptKitLook(cancelButton);
    cancelButton->setFixedHeight(saveButton->sizeHint().height());
    row->addWidget(cancelButton);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(saveButton, &QAbstractButton::clicked, this, [this] { save_(); });
    row->addWidget(saveButton);
    column->addLayout(row);
}

QString PocketDrawerNameEditor::name() const {
    return field_->text();
}

void PocketDrawerNameEditor::setName(const QString& name) {
    if (field_->text() != name) field_->setText(name);
}

void PocketDrawerNameEditor::setTitle(const QString& title) {
    title_->setText(title);
}

void PocketDrawerNameEditor::setFieldName(const QString& name) {
    field_->setPlaceholderText(name);
    field_->setAccessibleName(name);
}

QString PocketDrawerNameEditor::title() const {
    return title_->text();
}

QWidget* PocketDrawerNameEditor::field() const {
    return field_;
}

void PocketDrawerNameEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Right after the first layout, so the field takes the keyboard without a click.
    QMetaObject::invokeMethod(
        field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// Return and Escape belong to the editor wherever its focus is (the field
// passes both on), so Escape closes the editor and never the window around it.
void PocketDrawerNameEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            cancel_();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            save_();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PocketDrawerNameEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ui::continuousRoundedRect(rect(), 10), ui::kit::withOpacity(ui::kit::ZiboUI::accent(), 0.08));
}

}  // namespace tavlo::pocket::views
