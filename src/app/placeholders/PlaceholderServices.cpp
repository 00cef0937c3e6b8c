#include "app/placeholders/PlaceholderServices.h"

#include <QRegularExpression>
#include <QWidget>

#include "core/Localization.h"
#include "core/Logging.h"

namespace tavlo::app::placeholders {

void PlaceholderVoice::welcomeAfterSetup(const QString& name) {
    if (greeted_) return;
    greeted_ = true;
    const QString firstWord = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    const QString greeting =
        firstWord.isEmpty()
            ? core::localized(
                  "Merhaba! Ben Zibo, Mac’indeki sevimli dostun. Tanıştığımıza sevindim! Bugün birlikte ne yapalım?")
            : core::localized(
                  "Merhaba, %1! Ben Zibo, Mac’indeki sevimli dostun. Tanıştığımıza sevindim! Bugün "
                  "birlikte ne yapalım?")
                  .arg(firstWord);
    qCInfo(lcApp).noquote() << greeting;
}

void PlaceholderVoice::showLocalAction(const QString& text) {
    qCInfo(lcApp).noquote() << text;
}

void PlaceholderVoice::publishLocal(const QString& text, const QString& id) {
    qCInfo(lcApp).noquote() << id << text;
}

QWidget* PlaceholderSettingsView::create(launcher::Store&, QWidget* parent) {
    return new QWidget(parent);
}

}  // namespace tavlo::app::placeholders
