#include "pocket/ErrorLine.h"

#include <QLabel>
#include <QPushButton>

#include "core/Localization.h"
#include "pocket/PocketStore.h"
#include "ui/FocusHandOff.h"
#include "ui/Labels.h"
#include "ui/SpokenNotice.h"

namespace tavlo::pocket {

ErrorLine::ErrorLine(QLabel& line, PocketStore& store, QObject* parent)
    : QObject(parent), store_(store), line_(line), dismiss_(new QPushButton(core::localized("Tamam"))) {
    dismiss_->setObjectName(QStringLiteral("dismissErrorLine"));
    dismiss_->setFlat(true);
    connect(dismiss_, &QPushButton::clicked, &store_, &PocketStore::dismissErrorLine);
    refresh();
}

void ErrorLine::handFocusOnDismissTo(std::function<QWidget*()> successor) {
    ui::handFocusOnLoss(*dismiss_, *this, std::move(successor));
}

void ErrorLine::refresh() {
    const std::optional<QString> text = store_.errorLine();
    // Notices name files by their whole path, which a word wrap alone would run past the line's edge.
    ui::setWrappedText(line_, text.value_or(QString()));
    line_.setVisible(text.has_value());
    dismiss_->setVisible(text.has_value());
    // A screen reader's user is told a new line once, not each time the view refreshes.
    if (text && *text != told_) ui::announce(line_, *text);
    told_ = text.value_or(QString());
}

}  // namespace tavlo::pocket
