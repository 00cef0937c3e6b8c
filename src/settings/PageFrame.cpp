#include "settings/PageFrame.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/FocusRing.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemeIcon.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {

QScrollArea* scrollingFrame(QWidget* content) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("pageFrame"));
    area->setFrameShape(QFrame::NoFrame);
    // A window narrowed to a small screen may leave a page less than its cards need: they scroll across then.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    // The controls on it take the focus and are scrolled into view as they do; the frame itself is no stop on Tab.
    area->setFocusPolicy(Qt::NoFocus);
    // The frame shows what lies behind it: the window's or the sidebar's colour.
    QPalette clear = area->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    area->setPalette(clear);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

PageFrame::PageFrame() : content_(new QWidget), column_(new QVBoxLayout(content_)) {
    column_->setContentsMargins(0, 0, 0, 20);
    column_->setSpacing(20);
}

void PageFrame::add(QWidget* widget) {
    column_->addWidget(widget);
}

QScrollArea* PageFrame::finish() {
    column_->addStretch(1);
    return scrollingFrame(content_);
}

QPushButton* openButton(const QString& title, std::function<void()> action, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(ui::font(12));
    // The arrow takes the colour of the title beside it in either scheme.
    button->setIcon(ui::schemeIcon(QStringLiteral("arrow.up.forward"), [] { return ui::kit::SettingsTheme::text(); }));
    button->setIconSize(QSize(10, 10));
    button->setLayoutDirection(Qt::RightToLeft);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

QPushButton* linkButton(const QString& title, double points, std::function<void()> action, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(ui::font(points));
    // Room round the text for the ring the focus draws; a link otherwise has no frame to show it.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 3px 5px; }"));
    ui::showFocusRing(*button, 5, [] { return ui::kit::ZiboUI::accentText(); });
    // A widget under a style sheet keeps the palette it had when the sheet was
    // applied, so the colour is set anew at each change of scheme.
    const auto paint = [button] {
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, ui::kit::SettingsTheme::accentText());
        button->setPalette(colours);
    };
    ui::followScheme(*button, ui::kit::appearance(), paint);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

QPushButton* smallButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(ui::font(11));
    return button;
}

QPushButton* standardButton(const QString& title, std::function<void()> action, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(ui::font(13));
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

QLabel* failureNote(const QString& objectName, QWidget* parent) {
    auto* note = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, parent);
    note->setObjectName(objectName);
    note->setContentsMargins(14, 0, 14, 10);
    note->hide();
    return note;
}

void showFailure(QLabel& note, const QString& text) {
    note.setText(text);
    note.setHidden(text.isEmpty());
}

}  // namespace tavlo::settings
