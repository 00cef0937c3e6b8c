#include "ui/Labels.h"

#include <QLabel>
#include <QRegularExpression>

#include "ui/RoleText.h"
#include "ui/Typography.h"

namespace tavlo::ui {

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    styleCaption(*label);
    return label;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    useRoleColour(*label, ColourRole::paletteSecondaryText);
    return label;
}

QLabel* errorCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    styleErrorCaption(*label);
    return label;
}

void setWrappedText(QLabel& label, const QString& text) {
    // A zero-width space after each character of a path lets a line end anywhere in it.
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    const QChar breakOpportunity(0x200B);
    QString breakable;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : path.globalMatch(text)) {
        breakable += QStringView(text).mid(copied, match.capturedStart() - copied);
        for (const QChar character : match.capturedView()) {
            breakable += character;
            if (!character.isHighSurrogate()) breakable += breakOpportunity;
        }
        copied = match.capturedEnd();
    }
    breakable += QStringView(text).mid(copied);
    label.setText(breakable);
    label.setAccessibleName(text);
}

void styleCaption(QLabel& label) {
    label.setWordWrap(true);
    label.setFont(captionFont(label.font()));
    useRoleColour(label, ColourRole::paletteSecondaryText);
}

void styleErrorCaption(QLabel& label) {
    styleCaption(label);
    useRoleColour(label, ColourRole::error);
}

QLabel* textLabel(const QString& text, double points, QFont::Weight weight, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font(points, weight));
    setTextColour(*label, colour);
    return label;
}

void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

}  // namespace tavlo::ui
